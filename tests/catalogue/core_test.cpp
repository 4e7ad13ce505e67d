// The catalogue's rules without windows: search patterns, the yeh/kaf folding in SQL, prices,
// saving and deleting items and groups.
#include "cataloguefixture.h"
#include "core/store/database.h"

#include <QSqlQuery>

namespace {

QStringList namesFound(const QString &typed)
{
    QSqlQuery q = TLib::RunQuery(KalaRepository::searchSql(), KalaRepository::searchParams(typed));
    QStringList out;
    while (q.next())
        out << q.value(QStringLiteral("KalaName")).toString();
    return out;
}

} // namespace

TEST(CatalogueRules, PriceText)
{
    struct Case {
        QString text;
        std::optional<qint64> price;
    };
    const Case cases[] = {
        {"25,000", 25000},
        {"", std::nullopt},
        {"2,147,483,648", 2147483648LL},
        {"999,999,999,999,999", 999999999999999LL},
        {"1,000,000,000,000,000", std::nullopt},
        {"99,999,999,999,999,999,999", std::nullopt},
        {"۴۵,۰۰۰", 45000},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Catalogue::priceFromText(c.text), c.price) << c.text.toStdString();
}

TEST(CatalogueRules, LikePatternTakesWildcardsLiterallyAndLeavesYehKafOpen)
{
    using Catalogue::likeContainsPattern;
    EXPECT_EQ(likeContainsPattern("50%"), "%50\\%%");
    EXPECT_EQ(likeContainsPattern("a_b\\c"), "%a\\_b\\\\c%");
    // Either form of yeh or kaf stands for any one character; the exact comparison follows.
    EXPECT_EQ(likeContainsPattern(QString::fromUtf8("\u0643\u064A")), "%__%");
    EXPECT_EQ(likeContainsPattern(QString::fromUtf8("\u06A9\u06CC \u0628")), QString::fromUtf8("%__ \u0628%"));
}

TEST_F(CatalogueTest, SearchFindsYehAndKafInEitherForm)
{
    const qint64 g = KalaGroupRepository::create("عمومی");
    const QString arabic = QString::fromUtf8("\u0643\u064A\u0643 \u0634\u0643\u0644\u0627\u062A\u064A"); // كيك شكلاتي
    const QString persian = QString::fromUtf8("\u06A9\u06CC\u06A9 \u0634\u06A9\u0644\u0627\u062A\u06CC"); // کیک شکلاتی
    const qint64 id = addItem(g, arabic);
    addItem(g, "نان");

    for (const QString &typed : {arabic, persian, QString::fromUtf8("\u06A9\u064A\u06A9")})
        EXPECT_EQ(namesFound(typed), QStringList{arabic}) << typed.toStdString();
    // The stored text is left as it was saved.
    EXPECT_EQ(column(id, "KalaName").toString(), arabic);

    // Alef maksura counts as a yeh; a yeh and kaf text alone finds every form, and no other letter.
    const QString maksura = QString::fromUtf8("\u0645\u0635\u0637\u0641\u0649"); // مصطفى
    addItem(g, maksura);
    EXPECT_EQ(namesFound(QString::fromUtf8("\u0645\u0635\u0637\u0641\u06CC")), QStringList{maksura});
    EXPECT_EQ(namesFound(QString::fromUtf8("\u06A9\u06CC")), QStringList{arabic});
    EXPECT_TRUE(namesFound(QString::fromUtf8("\u06A9\u06A9")).isEmpty());

    // The search works again on a connection opened anew.
    Db::close();
    Db::open(db.path());
    EXPECT_EQ(namesFound(persian), QStringList{arabic});
}

TEST_F(CatalogueTest, SearchComesOrderedStraightFromTheGroupNameIndex)
{
    // The picker reads its rows a page at a time: SQLite must not have to sort every match first.
    QSqlQuery plan = TLib::RunQuery("EXPLAIN QUERY PLAN " + KalaRepository::searchSql(),
                                    KalaRepository::searchParams(QStringLiteral("ک")));
    QStringList steps;
    while (plan.next())
        steps << plan.value(3).toString();
    EXPECT_TRUE(steps.join('\n').contains("IX_Kala_KalaGroupId_KalaName")) << steps.join('\n').toStdString();
    EXPECT_FALSE(steps.join('\n').contains("TEMP B-TREE")) << steps.join('\n').toStdString();

    // Group first, then name; equal names by their id.
    const qint64 g1 = KalaGroupRepository::create("الف");
    const qint64 g2 = KalaGroupRepository::create("ب");
    const qint64 b2 = addItem(g2, "ب");
    const qint64 a2 = addItem(g2, "آ");
    const qint64 b1 = addItem(g1, "ب");
    const qint64 twin1 = addItem(g1, "آ");
    const qint64 twin2 = addItem(g1, "آ");
    QSqlQuery q = TLib::RunQuery(KalaRepository::searchSql(), KalaRepository::searchParams(QString()));
    QList<qint64> ids;
    while (q.next())
        ids << q.value(0).toLongLong();
    EXPECT_EQ(ids, (QList<qint64>{twin1, twin2, b1, a2, b2}));
}

TEST_F(CatalogueTest, SearchTakesQuotesAndWildcardsLiterally)
{
    const qint64 g = KalaGroupRepository::create("عمومی");
    for (const QString &n : {QStringLiteral("تخفیف 50%"), QStringLiteral("کد_ویژه"), QStringLiteral("O'Neil"),
                             QStringLiteral("کد ویژه 500"), QStringLiteral("پیچ [M8]*?")})
        addItem(g, n);

    EXPECT_EQ(namesFound("50%"), QStringList{"تخفیف 50%"});
    EXPECT_EQ(namesFound("0%"), QStringList{"تخفیف 50%"});
    EXPECT_EQ(namesFound("_"), QStringList{"کد_ویژه"});
    EXPECT_EQ(namesFound("'"), QStringList{"O'Neil"});
    EXPECT_EQ(namesFound("o'NEIL"), QStringList{"O'Neil"}); // Latin letters in either case, as LIKE does
    EXPECT_EQ(namesFound("[m8]*?"), QStringList{"پیچ [M8]*?"});
    EXPECT_TRUE(namesFound("*").size() == 1 && namesFound("?").size() == 1);
    EXPECT_EQ(namesFound("").size(), 5);
    EXPECT_TRUE(namesFound("ناموجود").isEmpty());
}

TEST_F(CatalogueTest, SaveStampsAndEmptiesServiceStock)
{
    const qint64 g = KalaGroupRepository::create("خدمات فنی");
    KalaRecord k;
    k.KalaGroupId = g;
    k.KalaName = "نصب";
    k.KalaPrice = 500000;
    k.Number = 7; // ignored for a service
    k.TaxCode = "99";
    k.KalaOrKhadamat = false;
    k.VahedId = 20;
    const qint64 id = KalaRepository::save(k, true);
    EXPECT_EQ(id, 1);
    EXPECT_TRUE(column(id, "Number").isNull());
    const QString created = column(id, "CreateInfo").toString();
    EXPECT_TRUE(created.startsWith("مدیر سیستم | admin | UserId:1 | TESTPC | 1405/09/22 | ")) << created.toStdString();
    EXPECT_EQ(column(id, "EditInfo").toString(), created);

    // Saving an item deleted meanwhile is an error, not a silent success.
    TLib::ExecSql("DELETE FROM Kala");
    EXPECT_THROW(KalaRepository::save(k, false), DatabaseError);
}

TEST_F(CatalogueTest, DeleteItemInUseIsRefusedAndRolledBack)
{
    const qint64 g = KalaGroupRepository::create("عمومی");
    const qint64 used = addItem(g, "پیچ");
    const qint64 unused = addItem(g, "مهره");
    TLib::ExecSql("INSERT INTO Factor (FactorId) VALUES (1)");
    TLib::ExecSql("INSERT INTO FactorDetails (FactorDetailsId, FactorId, KalaId) VALUES (1, 1, ?)", {used});

    EXPECT_THROW(KalaRepository::remove(used), DatabaseError);
    KalaRepository::remove(unused);
    EXPECT_EQ(KalaRepository::count(), 1);
    // The failed delete left no transaction open: another write commits normally.
    KalaGroupRepository::rename(g, "ابزار");
    EXPECT_EQ(KalaGroupRepository::name(g), "ابزار");
}

TEST_F(CatalogueTest, GroupCreateRenameDelete)
{
    const QString typed = QStringLiteral("لوازم 'یدکی' 100%");
    const qint64 a = KalaGroupRepository::create(typed);
    const qint64 b = KalaGroupRepository::create("ب");
    EXPECT_EQ(b, a + 1);
    EXPECT_EQ(KalaGroupRepository::name(a), typed);
    KalaGroupRepository::rename(b, "بهداشتی");
    EXPECT_EQ(KalaGroupRepository::name(b), "بهداشتی");

    addItem(a, "فیلتر");
    EXPECT_THROW(KalaGroupRepository::remove(a), DatabaseError); // still has items
    KalaGroupRepository::remove(b);
    EXPECT_TRUE(KalaGroupRepository::name(b).isEmpty());
    EXPECT_EQ(KalaGroupRepository::name(a), typed);
}
