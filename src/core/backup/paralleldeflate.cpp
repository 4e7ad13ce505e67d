/*
 * Compresses one file into a single raw Deflate stream for a ZIP entry, using several threads. The
 * file is read in 1 MiB blocks, and each block is compressed by its own std::async task. Each task
 * is primed with the last 32 KiB of the block before it, so the pieces join into one valid stream.
 * A deque of futures keeps the output in read order. The caller thread writes each finished block
 * while it keeps the CRC-32 and both sizes that compressFile returns.
 */
#include "paralleldeflate.h"

#include "core/backup/fileops.h"
#include "core/store/errors.h"

#include <QFile>
#include <QThread>
#include <deque>
#include <future>
#include <zlib.h>

namespace ParallelDeflate {

namespace {

// 1 MiB of input per block and per task.
constexpr qint64 BlockSize = 1 << 20;
constexpr int Window = 32 * 1024; // Deflate looks back this far

// One block as raw Deflate, primed with the bytes before it; the last block ends the stream, the
// others end with a sync flush (on a byte boundary, so the next block's bytes follow directly).
QByteArray deflateBlock(const QByteArray &data, const QByteArray &dictionary, bool last)
{
    z_stream zs{};
    // Level 6 and memLevel 8. Negative window bits give raw Deflate, with no zlib header or
    // trailer.
    if (deflateInit2(&zs, 6, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw AppError(QStringLiteral("zlib: cannot start compression"));
    // The first block has no bytes before it and so no dictionary.
    if (!dictionary.isEmpty())
        deflateSetDictionary(&zs, reinterpret_cast<const Bytef *>(dictionary.constData()), uInt(dictionary.size()));
    // Sized to zlib's bound plus 64 spare bytes. If the buffer still fills, the loop below doubles
    // it.
    QByteArray out(qsizetype(deflateBound(&zs, uLong(data.size())) + 64), Qt::Uninitialized);
    zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    zs.avail_in = uInt(data.size());
    qsizetype written = 0;
    int rc;
    do {
        if (written == out.size())
            out.resize(out.size() * 2);
        zs.next_out = reinterpret_cast<Bytef *>(out.data() + written);
        zs.avail_out = uInt(out.size() - written);
        rc = deflate(&zs, last ? Z_FINISH : Z_SYNC_FLUSH);
        written = out.size() - qsizetype(zs.avail_out);
    } while (rc == Z_OK && (zs.avail_in > 0 || zs.avail_out == 0 || (last && rc != Z_STREAM_END)));
    deflateEnd(&zs);
    // Z_BUF_ERROR only means zlib could make no further progress, so it is not treated as a
    // failure here.
    if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR)
        throw AppError(QStringLiteral("zlib: compression failed (%1)").arg(rc));
    out.truncate(written);
    return out;
}

} // namespace

Result compressFile(const QString &source, const QString &target, const Archive::Progress &progress)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("%1: %2").arg(FileOps::shownPath(source), in.errorString()), QStringLiteral("EInOutError"));
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw AppError(QStringLiteral("%1: %2").arg(FileOps::shownPath(target), out.errorString()), QStringLiteral("EInOutError"));

    const qint64 total = in.size();
    // Between 1 and 8 threads, whatever the machine reports.
    const int workers = qBound(1, QThread::idealThreadCount(), 8);
    Result result;
    // The CRC covers the uncompressed bytes in file order and is computed on this thread.
    uLong crc = crc32(0L, Z_NULL, 0);
    std::deque<std::future<QByteArray>> running;
    QByteArray dictionary;
    bool finished = false; // the last block has been handed out

    auto fail = [&](const QString &text) {
        for (auto &f : running)
            f.wait();
        out.close();
        out.remove();
        throw AppError(text, QStringLiteral("EInOutError"));
    };
    auto writeFront = [&] {
        QByteArray block;
        try {
            block = running.front().get();
        } catch (const std::exception &e) {
            running.pop_front();
            fail(errorText(e));
        }
        running.pop_front();
        if (out.write(block) != block.size())
            fail(QStringLiteral("%1: %2").arg(FileOps::shownPath(target), out.errorString()));
        result.compressedSize += block.size();
    };

    while (!finished || !running.empty()) {
        // Keep every worker busy, one block ahead.
        while (!finished && int(running.size()) <= workers) {
            QByteArray data = in.read(BlockSize);
            if (data.isEmpty() && in.error() != QFileDevice::NoError)
                fail(QStringLiteral("%1: %2").arg(FileOps::shownPath(source), in.errorString()));
            crc = crc32(crc, reinterpret_cast<const Bytef *>(data.constData()), uInt(data.size()));
            result.size += data.size();
            // Marks the last block. A 2.5 MiB file gives blocks of 1, 1 and 0.5 MiB, and an
            // exactly 2 MiB file ends on its second block. An empty file gives one empty last
            // block that still ends the stream.
            finished = result.size >= total || data.size() < BlockSize;
            // std::async copies the block and its dictionary into the task, so dictionary can be
            // replaced on the next line.
            running.push_back(std::async(std::launch::async, deflateBlock, data, dictionary, finished));
            dictionary = data.right(Window);
        }
        writeFront();
        // qMin keeps the reported count within total even if more bytes were read than the
        // starting size.
        if (progress && !progress(qMin(result.size, total), total)) {
            // Waits for every running task before deleting the partial output.
            for (auto &f : running)
                f.wait();
            out.close();
            out.remove();
            throw Archive::Stopped();
        }
    }
    if (!out.flush())
        fail(QStringLiteral("%1: %2").arg(FileOps::shownPath(target), out.errorString()));
    out.close();
    result.crc = quint32(crc);
    return result;
}

} // namespace ParallelDeflate
