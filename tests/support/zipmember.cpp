/*
 * Reads one named ZIP member with libzip in 4096-byte chunks. An unopenable archive or a missing
 * member gives an empty array.
 */
#include "zipmember.h"

#include <zip.h>

QByteArray zipMember(const QString &path, const char *name)
{
    int err = 0;
    zip_t *z = zip_open(path.toUtf8().constData(), ZIP_RDONLY, &err);
    if (!z)
        return {};
    QByteArray out;
    if (zip_file_t *f = zip_fopen(z, name, 0)) {
        char buf[4096];
        zip_int64_t n;
        // A read error (negative n) ends the loop, keeping the bytes read so far.
        while ((n = zip_fread(f, buf, sizeof buf)) > 0)
            out.append(buf, int(n));
        zip_fclose(f);
    }
    zip_close(z);
    return out;
}
