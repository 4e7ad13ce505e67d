/*
 * Moves pictures between QImage and JPEG bytes kept in one field of a table row, supplies the
 * built-in placeholders from Qt resources, and writes a query's rows to an xlsx file with
 * libxlsxwriter. SavePic and LoadPic build their statements from table and field names given by
 * the caller and bind only the key and the bytes. LoadPic and LoadCompanyLogo fall back to the
 * "NOImage" placeholder.
 */
#include "pictures.h"

#include "lib.h"

#include <QBuffer>
#include <QFile>
#include <QSqlRecord>
#include <xlsxwriter.h>

namespace Pictures {

QImage builtIn(const QString &name)
{
    const QString lower = name.toLower();
    QString file;
    // Only these two names are known; any other name gives a null image.
    if (lower == QLatin1String("noimage"))
        file = QStringLiteral(":/pictures/NOImage.jpg");
    else if (lower == QLatin1String("nouser"))
        file = QStringLiteral(":/pictures/NoUser.jpg");
    else
        return {};
    QImage img(file);
    return img;
}

QByteArray toJpeg(const QImage &image)
{
    // A null image becomes zero bytes, which LoadPic later reads back as the placeholder.
    if (image.isNull())
        return QByteArray("");
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    // Encodes at quality 90 into the in-memory buffer over bytes.
    image.save(&buf, "JPG", 90);
    return bytes;
}

bool SavePic(const QImage &picture, const QString &tableName, const QString &fieldName, const QString &idName,
             const QVariant &keyValue, bool toDb)
{
    try {
        QSqlQuery q = TLib::RunQuery(QStringLiteral("Select ") + fieldName + QStringLiteral(" From ") + tableName
                                         + QStringLiteral(" where ") + idName + QStringLiteral(" = ?"),
                                     {keyValue});
        int rows = 0;
        // The matching rows are counted so that exactly one row leads to an update and any other
        // count leads to an insert.
        while (q.next())
            ++rows;
        // The lookup runs even when toDb is false; the result is then false and nothing is
        // written.
        if (!toDb)
            return false;
        const QByteArray bytes = toJpeg(picture);
        if (rows == 1)
            TLib::ExecSql(QStringLiteral("update ") + tableName + QStringLiteral(" set ") + fieldName
                              + QStringLiteral(" = ? where ") + idName + QStringLiteral(" = ?"),
                          {bytes, keyValue});
        else
            TLib::ExecSql(QStringLiteral("insert into ") + tableName + QStringLiteral(" (") + idName
                              + QStringLiteral(", ") + fieldName + QStringLiteral(") values (?, ?)"),
                          {keyValue, bytes});
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

QImage LoadPic(const QString &tableName, const QString &fieldName, const QVariant &keyValue, const QString &idName)
{
    const QImage placeholder = builtIn(QStringLiteral("NOImage"));
    try {
        QSqlQuery q = TLib::RunQuery(QStringLiteral("Select ") + fieldName + QStringLiteral(" From ") + tableName
                                         + QStringLiteral(" where ") + idName + QStringLiteral("=?"),
                                     {keyValue});
        // No row, or a NULL field, gives the placeholder without a message.
        if (!q.next() || q.value(0).isNull())
            return placeholder;
        const QByteArray bytes = q.value(0).toByteArray();
        if (bytes.isEmpty())
            return placeholder;
        QImage img;
        // Bytes that are present but cannot be decoded become an EJPEG error, which the catch
        // below shows before returning the placeholder.
        if (!img.loadFromData(bytes))
            throw AppError(QStringLiteral("JPEG error: the stored picture cannot be read"), QStringLiteral("EJPEG"));
        return img;
    } catch (const std::exception &e) {
        TLib::Message(QStringLiteral("Error: ") + errorText(e), ZvMsgType::Error, ZvMsgButton::Ok);
        return placeholder;
    }
}

QImage LoadCompanyLogo()
{
    QImage logo = builtIn(QStringLiteral("NOImage"));
    // Unlike LoadPic, this function does not catch query and decoding errors, so they reach the
    // caller.
    QSqlQuery q = TLib::RunQuery(QStringLiteral("Select BINARYVALUE From  SETTING where SettingName = 'CompanyLogo'"));
    if (q.next()) {
        const QByteArray bytes = q.value(0).toByteArray();
        if (!bytes.isEmpty()) {
            QImage img;
            if (!img.loadFromData(bytes))
                throw AppError(QStringLiteral("JPEG error: the stored company logo cannot be read"),
                               QStringLiteral("EJPEG"));
            logo = img;
        }
    }
    return logo;
}

} // namespace Pictures

void exportexcel(const QString &destName, QSqlQuery &data)
{
    const QByteArray path = destName.toUtf8();
    lxw_workbook *wb = workbook_new(path.constData());
    if (!wb)
        throw AppError(QStringLiteral("cannot create the spreadsheet file: ") + destName, QStringLiteral("EOleError"));
    lxw_worksheet *ws = workbook_add_worksheet(wb, nullptr);
    const QSqlRecord rec = data.record();
    // Row 0 holds the field names, and data rows start at 1.
    for (int c = 0; c < rec.count(); ++c)
        worksheet_write_string(ws, 0, lxw_col_t(c), rec.fieldName(c).toUtf8().constData(), nullptr);
    lxw_row_t row = 1;
    // The callers have moved to the first record; a query not yet positioned starts there.
    bool have = data.isValid() || data.next();
    while (have) {
        for (int c = 0; c < rec.count(); ++c) {
            const QVariant v = data.value(c);
            // A NULL value leaves its cell empty; every other value is written as its text form,
            // so numbers arrive as strings.
            if (!v.isNull())
                worksheet_write_string(ws, row, lxw_col_t(c), v.toString().toUtf8().constData(), nullptr);
        }
        ++row;
        have = data.next();
    }
    // workbook_close writes the file and frees the workbook, so any write error shows up only
    // here.
    const lxw_error err = workbook_close(wb);
    if (err != LXW_NO_ERROR)
        throw AppError(QStringLiteral("cannot write the spreadsheet file: ") + destName + QStringLiteral(" (")
                           + QString::fromUtf8(lxw_strerror(err)) + QStringLiteral(")"),
                       QStringLiteral("EOleError"));
}
