#include "core/settings/appsettings.h"

#include "core/settings/settingstexts.h"
#include "core/store/database.h"
#include "core/store/lib.h"
#include "core/store/pictures.h"
#include "core/store/settings.h"

#include <QCollator>
#include <QImageReader>
#include <QLocale>
#include <QRegularExpression>
#include <QUrl>
#include <algorithm>

namespace SettingForms {

using Validation::latinDigits;

namespace {
bool allDigits(const QString &text, int length)
{
    return text.size() == length
           && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}
int digit(const QString &text, int i) { return text.at(i).unicode() - u'0'; }
} // namespace

bool isLegalNationalId(const QString &text)
{
    const QString id = latinDigits(text.trimmed());
    if (!allDigits(id, 11))
        return false;
    static constexpr int Weights[10] = {29, 27, 23, 19, 17, 29, 27, 23, 19, 17};
    const int shift = digit(id, 9) + 2;
    int sum = 0;
    for (int i = 0; i < 10; ++i)
        sum += (digit(id, i) + shift) * Weights[i];
    const int remainder = sum % 11;
    return (remainder == 10 ? 0 : remainder) == digit(id, 10);
}

bool isNationalCode(const QString &text)
{
    const QString code = latinDigits(text.trimmed());
    return allDigits(code, 10) && code != QLatin1String("0000000000") && Validation::CheckCodemeli(code);
}

bool isEconomicCode(const QString &text)
{
    const QString code = latinDigits(text.trimmed());
    return allDigits(code, 11) || allDigits(code, 12) || allDigits(code, 14);
}

bool isMemoryId(const QString &text)
{
    static const QRegularExpression form(QStringLiteral("^[A-Za-z0-9]{6}$"));
    return form.match(latinDigits(text.trimmed())).hasMatch();
}

QString taxRate(const QString &text)
{
    QString t = latinDigits(text.trimmed());
    t.replace(QChar(0x066B), u'.'); // Arabic decimal separator
    t.replace(u'/', u'.');          // the usual decimal mark in Persian handwriting
    static const QRegularExpression form(QStringLiteral("^([0-9]{1,3})(?:\\.([0-9]{1,6}))?$"));
    const QRegularExpressionMatch m = form.match(t);
    if (!m.hasMatch())
        return {};
    QString whole = m.captured(1);
    QString fraction = m.captured(2);
    while (whole.size() > 1 && whole.startsWith(u'0'))
        whole.remove(0, 1);
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    const int wholeValue = whole.toInt();
    if (wholeValue > 100 || (wholeValue == 100 && !fraction.isEmpty()))
        return {};
    return fraction.isEmpty() ? whole : whole + u'.' + fraction;
}

bool isServerAddress(const QString &text)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
           && !url.host().isEmpty();
}

} // namespace SettingForms

namespace {

using namespace SettingForms;

bool isLegal(const SettingValues &page)
{
    return page.value(QLatin1String(SettingName::PersonGroup)) == SettingText::LegalPerson;
}

QString memoryIdForm(const QString &text) { return latinDigits(text.trimmed()).toUpper(); }

// An optional field: empty passes, anything else must meet the test.
std::function<QString(const QString &, const SettingValues &)> optionalForm(bool (*test)(const QString &),
                                                                            const QString &reason)
{
    return [test, reason](const QString &text, const SettingValues &) {
        return text.trimmed().isEmpty() || test(text) ? QString() : reason;
    };
}

QList<SettingDef> makeDefinitions()
{
    const auto legalOnly = [](const SettingValues &page) { return isLegal(page); };
    const auto server = optionalForm(isServerAddress, SettingText::UrlForm);
    // Numbers and codes are stored in Latin digits, however they were typed.
    const auto digits = [](const QString &text) { return latinDigits(text); };
    QList<SettingDef> defs;
    // Company identity, in the order the company page stores it.
    defs.append(SettingDef{SettingName::FullName, SettingsPage::Company, ZvEditType::TextFarsi, true, {}, {}, {}});
    defs.append(SettingDef{SettingName::PersonGroup, SettingsPage::Company, ZvEditType::AllText, false,
                 [](const QString &text, const SettingValues &) {
                     return text == SettingText::RealPerson || text == SettingText::LegalPerson ? QString()
                                                                                                : SettingText::KindForm;
                 },
                 {}, {}});
    // The national code of a person, or the national id of a company: the tax system's seller id.
    defs.append(SettingDef{SettingName::NationalCode, SettingsPage::Company, ZvEditType::Number, false,
                 [](const QString &text, const SettingValues &page) {
                     if (text.trimmed().isEmpty())
                         return QString();
                     if (isLegal(page))
                         return isLegalNationalId(text) ? QString() : SettingText::NationalIdForm;
                     return isNationalCode(text) ? QString() : SettingText::NationalCodeForm;
                 },
                 digits, {}});
    defs.append(SettingDef{SettingName::SabtNo, SettingsPage::Company, ZvEditType::Number, false, {}, digits, legalOnly});
    defs.append(SettingDef{SettingName::EconomicCode, SettingsPage::Company, ZvEditType::Number, false,
                 optionalForm(isEconomicCode, SettingText::EconomicCodeForm), digits, legalOnly});
    defs.append(SettingDef{SettingName::Mobile, SettingsPage::Company, ZvEditType::Mobile, false, {}, digits, {}});
    defs.append(SettingDef{SettingName::Phone, SettingsPage::Company, ZvEditType::Tel, false, {}, digits, {}});
    defs.append(SettingDef{SettingName::CardNo, SettingsPage::Company, ZvEditType::AllText, false, {}, {}, {}});
    defs.append(SettingDef{SettingName::Address, SettingsPage::Company, ZvEditType::AllText, false, {}, {}, {}});
    defs.append(SettingDef{SettingName::PostalCode, SettingsPage::Company, ZvEditType::Number, false, {}, digits, {}});
    defs.append(SettingDef{SettingName::Province, SettingsPage::Company, ZvEditType::AllText, false, {}, {}, {}});
    defs.append(SettingDef{SettingName::City, SettingsPage::Company, ZvEditType::AllText, false, {}, {}, {}});

    defs.append(SettingDef{SettingName::ShowBackupQuestion, SettingsPage::General, ZvEditType::AllText, false, {}, {}, {}});

    // An empty rate keeps the stored one.
    defs.append(SettingDef{SettingName::TaxValue, SettingsPage::TaxRate, ZvEditType::Decimal, false,
                 optionalForm([](const QString &t) { return !taxRate(t).isEmpty(); }, SettingText::TaxRateForm),
                 [](const QString &text) { return taxRate(text); },
                 [](const SettingValues &page) {
                     return !page.value(QLatin1String(SettingName::TaxValue)).trimmed().isEmpty();
                 }});

    // The taxpayers' system. The private key is stored as typed, line breaks included, and only
    // when the page hands it over (the screen does so when the user entered a key).
    defs.append(SettingDef{SettingName::MemoryId, SettingsPage::TaxSystem, ZvEditType::AllText, false,
                 optionalForm(isMemoryId, SettingText::MemoryIdForm), memoryIdForm, {}});
    defs.append(SettingDef{SettingName::PrivateKey, SettingsPage::TaxSystem, ZvEditType::AllText, false, {}, {}, {}});
    defs.append(SettingDef{ServerSetting::TaxSystem, SettingsPage::TaxSystem, ZvEditType::AllText, false, server,
                 [](const QString &text) { return text.trimmed(); }, {}});

    for (const char *name : {ServerSetting::SmsMelli, ServerSetting::SmsHooshmand, ServerSetting::PishgamRayan})
        defs.append(SettingDef{name, SettingsPage::SmsServers, ZvEditType::AllText, false, server,
                     [](const QString &text) { return text.trimmed(); }, {}});
    return defs;
}

bool storedFor(const SettingDef &def, const SettingValues &values)
{
    return values.contains(def.name) && (!def.storedWhen || def.storedWhen(values));
}

QList<SettingChoice> choices(QSqlQuery q)
{
    QList<SettingChoice> out;
    while (q.next())
        out.append({q.value(0).toString(), q.value(1).toString()});
    // SQLite orders by code point, which puts پ چ ژ گ after ی; the lists follow the alphabet.
    QCollator collator{QLocale(QLocale::Persian, QLocale::Iran)};
    std::stable_sort(out.begin(), out.end(), [&collator](const SettingChoice &a, const SettingChoice &b) {
        return collator.compare(a.name, b.name) < 0;
    });
    return out;
}

const QString LogoTable = QStringLiteral("SETTING");
const QString LogoField = QStringLiteral("BINARYVALUE");
const QString LogoKeyField = QStringLiteral("SettingName");

} // namespace

const QList<SettingDef> &AppSettings::definitions()
{
    static const QList<SettingDef> defs = makeDefinitions();
    return defs;
}

const SettingDef *AppSettings::definition(const QString &name)
{
    for (const SettingDef &d : definitions())
        if (d.name == name)
            return &d;
    return nullptr;
}

QStringList AppSettings::pageSettings(SettingsPage page)
{
    QStringList names;
    for (const SettingDef &d : definitions())
        if (d.page == page)
            names << d.name;
    return names;
}

SettingValues AppSettings::readAll()
{
    SettingValues values;
    QSqlQuery q = TLib::RunQuery(QStringLiteral("SELECT SettingName, SettingValue FROM  Setting"));
    while (q.next())
        values.insert(q.value(0).toString(), q.value(1).toString());
    return values;
}

QString AppSettings::problem(const SettingDef &def, const QString &text, const SettingValues &page)
{
    QString reason = Validation::invalidReason(def.kind, text, def.required);
    if (reason.isEmpty() && def.rule)
        reason = def.rule(text, page);
    return reason;
}

QList<SettingProblem> AppSettings::check(SettingsPage page, const SettingValues &values)
{
    QList<SettingProblem> problems;
    for (const SettingDef &d : definitions()) {
        if (d.page != page || !storedFor(d, values))
            continue;
        const QString reason = problem(d, values.value(d.name), values);
        if (!reason.isEmpty())
            problems.append({d.name, reason});
    }
    return problems;
}

void AppSettings::save(SettingsPage page, const SettingValues &values)
{
    const QList<SettingProblem> problems = check(page, values);
    if (!problems.isEmpty()) {
        QStringList reasons;
        for (const SettingProblem &p : problems)
            reasons << p.name + QStringLiteral(": ") + p.reason;
        throw AppError(reasons.join(u'\n'));
    }
    QList<QPair<QString, QString>> rows;
    for (const SettingDef &d : definitions()) {
        if (d.page != page || !storedFor(d, values))
            continue;
        const QString text = values.value(d.name);
        rows.append({d.name, d.normalise ? d.normalise(text) : text});
    }
    store(rows);
}

void AppSettings::store(const QList<QPair<QString, QString>> &rows)
{
    Db::Transaction transaction;
    for (const auto &[name, value] : rows) {
        if (TLib::CheckExistValue(QStringLiteral("SettingName"), QStringLiteral("Setting"), name)) {
            TLib::ExecSql(QStringLiteral("UPDATE Setting SET SettingValue = ? WHERE SettingName = ?"), {value, name});
        } else {
            const qint64 id = TLib::NewMaxKey(QStringLiteral("SettingId"), QStringLiteral("Setting"));
            TLib::ExecSql(QStringLiteral("INSERT INTO Setting (SettingId, SettingName, SettingValue, PartName) "
                                         "VALUES (?, ?, ?, 'All')"),
                          {id, name, value});
        }
    }
    transaction.commit();
}

QString AppSettings::backupQuestionValue(bool dontAsk) { return dontAsk ? QStringLiteral("0") : QStringLiteral("1"); }

bool AppSettings::dontAskBackup(const QString &stored) { return stored == QLatin1String("0"); }

QList<SettingChoice> AppSettings::provinces()
{
    return choices(TLib::RunQuery(QStringLiteral("Select OstanId, OstanName From Ostan order by OstanName")));
}

QList<SettingChoice> AppSettings::cities(const QString &provinceId)
{
    if (provinceId.isEmpty())
        return {};
    return choices(TLib::RunQuery(
        QStringLiteral("Select CityId, CityName From City Where OstanId = ? order by CityName"), {provinceId}));
}

QImage AppSettings::loadLogo()
{
    return Pictures::LoadPic(LogoTable, LogoField, QLatin1String(SettingName::CompanyLogo), LogoKeyField);
}

bool AppSettings::storeLogo(const QImage &picture)
{
    return Pictures::SavePic(picture, LogoTable, LogoField, LogoKeyField, QLatin1String(SettingName::CompanyLogo));
}

QImage AppSettings::readJpeg(const QString &path)
{
    QImageReader reader(path, "jpeg");
    reader.setAutoDetectImageFormat(false); // the content must be JPEG, whatever the file is called
    return reader.read();
}
