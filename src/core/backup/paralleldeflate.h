#pragma once
#include "core/backup/archive.h"

#include <QString>

// Raw Deflate (as ZIP entries hold it) of a large file on every core of the machine: the file is
// cut into blocks that are compressed side by side, each primed with the 32 KB before it and ended
// on a byte boundary, so the blocks joined make one ordinary Deflate stream of about the size one
// pass would give (level 6, as "zip -6").
namespace ParallelDeflate {

struct Result {
    qint64 size = 0;           // bytes read
    qint64 compressedSize = 0; // bytes written
    quint32 crc = 0;           // CRC-32 of what was read
};

// Compresses source into a new file target. progress gets bytes read of the source's size; false
// stops (Archive::Stopped). Throws AppError on failure (target is then removed).
Result compressFile(const QString &source, const QString &target, const Archive::Progress &progress = {});

} // namespace ParallelDeflate
