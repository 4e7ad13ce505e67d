#pragma once
#include <QByteArray>
#include <QImage>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

// Pictures kept as JPEG bytes in one field of one row, and the built-in pictures.
namespace Pictures {
// The built-in pictures "NOImage" and "NoUser" (names compared without regard to case).
QImage builtIn(const QString &name);
QByteArray toJpeg(const QImage &image);

// Stores the picture (an empty image stores zero bytes) in FieldName of the row of TableName whose
// IDName equals keyValue, adding the row when there is none. False when toDb is false or on error.
bool SavePic(const QImage &picture, const QString &tableName, const QString &fieldName,
             const QString &idName, const QVariant &keyValue, bool toDb = true);
// The stored picture, or the "NOImage" placeholder when there is no row or no bytes. A value that is
// not a picture, or a failed query, shows "Error: " with the text and gives the placeholder.
QImage LoadPic(const QString &tableName, const QString &fieldName, const QVariant &keyValue,
               const QString &idName);
// The company logo for the session: the stored logo or the placeholder; throws when the stored
// bytes are not a picture.
QImage LoadCompanyLogo();
} // namespace Pictures

// Writes the result set to a spreadsheet file: a header row of field names, then one row per record
// from the query's current position on, every value as text. Throws AppError on failure.
void exportexcel(const QString &destName, QSqlQuery &data);
