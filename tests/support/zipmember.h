#pragma once
#include <QByteArray>
#include <QString>

// One member of a ZIP archive (an .xlsx workbook, a backup), or empty when absent.
QByteArray zipMember(const QString &path, const char *name);
