// Makes a ready database from the built-in creation script: factor_mkdb <path to Factor.db>
// An existing file is never touched. The administrator's first password comes from the
// environment variable FACTOR_ADMIN_PASSWORD (default "admin") and is stored as a salted hash.
#include "core/store/database.h"
#include "core/store/errors.h"
#include "core/store/lib.h"
#include "core/store/passwordhash.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: factor_mkdb <path to Factor.db>\n");
        return 2;
    }
    const QString path = QDir::cleanPath(QString::fromLocal8Bit(argv[1]));
    if (QFileInfo::exists(path)) {
        std::printf("database exists, left as it is: %s\n", qPrintable(QDir::toNativeSeparators(path)));
        return 0;
    }
    QString password = qEnvironmentVariable("FACTOR_ADMIN_PASSWORD");
    if (password.isEmpty())
        password = QStringLiteral("admin");
    try {
        Db::createDatabase(path);
        Db::open(path);
        TLib::ExecSql(QStringLiteral("UPDATE Users SET Password = ? WHERE UserId = 1"), {PasswordHash::make(password)});
        Db::close();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "cannot make the database: %s\n", qPrintable(errorText(e)));
        return 1;
    }
    std::printf("database made: %s\n", qPrintable(QDir::toNativeSeparators(path)));
    return 0;
}
