// Builds the maintenance tool's update database from the readable update files:
//     factor_mkupdate <folder of update files> <path to Update/DB.sqlite>
// The database is written anew on every run (replaced only once complete); a wrong file stops the
// build with its name and what is wrong.
#include "core/mendora/updatescripts.h"
#include "core/store/errors.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: factor_mkupdate <update folder> <path to DB.sqlite>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString target = QDir::cleanPath(QString::fromLocal8Bit(argv[2]));
    try {
        const QList<UpdateScript> scripts = UpdateScripts::readFolder(folder);
        UpdateScripts::writeDatabase(target, scripts);
        std::printf("update database made with %d update(s): %s\n", int(scripts.size()),
                    qPrintable(QDir::toNativeSeparators(target)));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "cannot make the update database: %s\n", qPrintable(errorText(e)));
        return 1;
    }
    return 0;
}
