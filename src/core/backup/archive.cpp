/*
 * Builds ZIP backups with libzip and reads them back. write() first sizes the job in bytes. It
 * then compresses files of 4 MiB or more ahead of time with ParallelDeflate into numbered work
 * files and hands those to libzip through deflatedSource; zip_close compresses the smaller files
 * itself. CloseState carries progress and a stop request into zip_close's callbacks, and the
 * archive is built under "<path>.part" until FileOps::replaceFile moves it into place. Reader
 * lists and marks every entry once when it is opened, and extract() streams a single entry into a
 * file.
 */
#include "archive.h"

#include "core/backup/fileops.h"
#include "core/backup/paralleldeflate.h"
#include "core/store/errors.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <zip.h>

namespace Archive {

namespace {

QByteArray nativeName(const QString &path)
{
#ifdef Q_OS_WIN
    return QDir::toNativeSeparators(path).toUtf8(); // libzip takes UTF-8 names on Windows
#else
    return QFile::encodeName(path);
#endif
}

// The text of a libzip error code (from zip_open).
QString openErrorText(int code)
{
    // A bare code from zip_open has no archive to ask, so it is wrapped in a zip_error_t to get
    // its text; the wrapper is released before returning.
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString text = QString::fromLocal8Bit(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

QString archiveError(zip_t *za) { return QString::fromLocal8Bit(zip_strerror(za)); }

// Progress and stop requests of one zip_close(): its share of the work starts at "before".
struct CloseState {
    const Progress *progress = nullptr;
    qint64 before = 0;
    qint64 share = 0;
    qint64 total = 0;
    bool stop = false;
};

// libzip calls this during zip_close with the fraction of its own work done. The fraction is
// scaled to the close's share and shifted by "before": with before 10 MiB and share 2.3 MiB, a
// fraction of 0.5 reports about 11.15 MiB of 12.3 MiB. Once the progress function returns false,
// stop stays set and the function is not called again.
void onCloseProgress(zip_t *, double fraction, void *ud)
{
    auto *state = static_cast<CloseState *>(ud);
    if (state->progress && *state->progress && !state->stop)
        state->stop = !(*state->progress)(state->before + qint64(fraction * double(state->share)), state->total);
}

// Files from this size on are compressed on every core before libzip puts them in the archive.
constexpr qint64 ParallelFrom = 4 << 20;
// Their part of the final step (copying what is compressed already), per byte of the file.
constexpr double CopyShare = 0.03;

// A libzip source for a file already compressed with Deflate: libzip copies it as it is.
struct Deflated {
    QString path;
    ParallelDeflate::Result info;
    time_t mtime = 0;
    QFile file;
    zip_error_t error;
};

// STAT reports the original size, the compressed size and the CRC taken from ParallelDeflate's
// result, with Deflate as the method. FREE deletes the Deflated, so once zip_source_function
// succeeds the source owns it.
zip_int64_t deflatedSource(void *ud, void *data, zip_uint64_t length, zip_source_cmd_t command)
{
    auto *d = static_cast<Deflated *>(ud);
    switch (command) {
    case ZIP_SOURCE_OPEN:
        d->file.setFileName(d->path);
        if (!d->file.open(QIODevice::ReadOnly)) {
            zip_error_set(&d->error, ZIP_ER_OPEN, 0);
            return -1;
        }
        return 0;
    case ZIP_SOURCE_READ: {
        // A negative read records ZIP_ER_READ, so that ZIP_SOURCE_ERROR can hand the error back to
        // libzip.
        const qint64 n = d->file.read(static_cast<char *>(data), qint64(length));
        if (n < 0)
            zip_error_set(&d->error, ZIP_ER_READ, 0);
        return n;
    }
    case ZIP_SOURCE_CLOSE:
        d->file.close();
        return 0;
    case ZIP_SOURCE_STAT: {
        auto *st = static_cast<zip_stat_t *>(data);
        zip_stat_init(st);
        st->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC | ZIP_STAT_MTIME
                    | ZIP_STAT_ENCRYPTION_METHOD;
        st->size = zip_uint64_t(d->info.size);
        st->comp_size = zip_uint64_t(d->info.compressedSize);
        st->comp_method = ZIP_CM_DEFLATE;
        st->encryption_method = ZIP_EM_NONE;
        st->crc = d->info.crc;
        st->mtime = d->mtime;
        return sizeof(*st);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&d->error, data, length);
    case ZIP_SOURCE_FREE:
        zip_error_fini(&d->error);
        delete d;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
        zip_error_set(&d->error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

// libzip polls this during zip_close. A nonzero return cancels the close once the progress
// function has asked to stop.
int onCloseCancel(zip_t *, void *ud) { return static_cast<CloseState *>(ud)->stop ? 1 : 0; }

} // namespace

bool isSafeEntryName(const QString &name)
{
    // Backslashes count as separators, so "a\..\b" is refused just like "a/../b".
    QString n = name;
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (n.isEmpty() || n.startsWith(QLatin1Char('/')) || n.contains(QChar(0)))
        return false;
    if (n.size() >= 2 && n.at(1) == QLatin1Char(':')) // a drive letter
        return false;
    const QStringList parts = n.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return false;
    // Each part is checked on its own: "x/../y" and "a:b" fail, while "./a" and "a//b" pass.
    for (const QString &p : parts)
        if (p == QLatin1String("..") || p.contains(QLatin1Char(':')))
            return false;
    return true;
}

QList<Item> treeItems(const QString &folder, const QString &prefix)
{
    // The root entry "prefix/" always comes first, even when the folder is empty or missing.
    QList<Item> items{{prefix + QLatin1Char('/'), {}}};
    const QDir root(folder);
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    QStringList paths;
    while (it.hasNext())
        paths << it.next();
    // Sorting gives the same entry order every time for the same tree.
    paths.sort();
    for (const QString &path : paths) {
        const QFileInfo info(path);
        const QString name = prefix + QLatin1Char('/') + root.relativeFilePath(path);
        // Only empty folders get an entry of their own; other folders appear through the files
        // under them. Entries that are neither folders nor files are left out.
        if (info.isDir()) {
            if (QDir(path).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
                items.append({name + QLatin1Char('/'), {}});
        } else if (info.isFile()) {
            items.append({name, path});
        }
    }
    return items;
}

void write(const QString &path, const QList<Item> &items, const Progress &progress)
{
    const QString part = path + QStringLiteral(".part");
    QFile::remove(part);

    // The work in bytes: large files are compressed first, the rest while libzip writes.
    qint64 parallelBytes = 0, otherBytes = 0;
    for (const Item &item : items) {
        // Folder entries count as zero bytes.
        const qint64 size = item.sourceFile.isEmpty() ? 0 : QFileInfo(item.sourceFile).size();
        (size >= ParallelFrom ? parallelBytes : otherBytes) += size;
    }
    // The first "before" bytes of progress cover the up-front compression of large files. The
    // close covers the rest: the small files plus 3% of the large ones for copying. Example: one
    // 10 MiB file and 2 MiB of small files give before 10 MiB, share 2.3 MiB and total 12.3 MiB.
    CloseState state{&progress, parallelBytes, otherBytes + qint64(double(parallelBytes) * CopyShare), 0, false};
    state.total = state.before + state.share;

    QStringList compressed; // work files, removed at the end
    auto removeWork = [&compressed] {
        for (const QString &f : std::as_const(compressed))
            QFile::remove(f);
    };

    int errorCode = 0;
    // ZIP_TRUNCATE, together with the removal above, keeps a leftover .part file from adding old
    // entries.
    zip_t *za = zip_open(nativeName(part).constData(), ZIP_CREATE | ZIP_TRUNCATE, &errorCode);
    if (!za)
        throw AppError(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(part), openErrorText(errorCode)));
    // fail throws, so nothing after a call to it runs. It discards the unfinished archive and
    // deletes the .part file and every work file made so far.
    auto fail = [&](const QString &text) {
        zip_discard(za);
        QFile::remove(part);
        removeWork();
        throw AppError(text);
    };
    qint64 parallelDone = 0;
    for (const Item &item : items) {
        const QByteArray name = item.entryName.toUtf8();
        if (item.sourceFile.isEmpty()) {
            if (zip_dir_add(za, name.constData(), ZIP_FL_ENC_UTF_8) < 0)
                fail(archiveError(za));
            continue;
        }
        const QFileInfo source(item.sourceFile);
        if (!source.isFile())
            fail(QStringLiteral("%1: file not found").arg(QDir::toNativeSeparators(item.sourceFile)));
        zip_source_t *src = nullptr;
        if (source.size() >= ParallelFrom) {
            auto *d = new Deflated;
            // Work files are numbered by how many came before, as in "x.zip.part.0.deflate".
            d->path = part + QStringLiteral(".%1.deflate").arg(compressed.size());
            d->mtime = time_t(source.lastModified().toSecsSinceEpoch());
            zip_error_init(&d->error);
            compressed << d->path;
            try {
                const qint64 before = parallelDone;
                // Compression progress continues from the bytes of the earlier large files, so the
                // reported count keeps rising across them.
                d->info = ParallelDeflate::compressFile(item.sourceFile, d->path, [&](qint64 done, qint64) {
                    return !progress || progress(before + done, state.total);
                });
            } catch (...) {
                zip_error_fini(&d->error);
                delete d;
                zip_discard(za);
                QFile::remove(part);
                removeWork();
                throw;
            }
            // The count uses the source size, the same measure parallelBytes was summed from.
            parallelDone += source.size();
            src = zip_source_function(za, deflatedSource, d);
            if (!src) {
                zip_error_fini(&d->error);
                delete d;
                fail(archiveError(za));
            }
        } else {
            src = zip_source_file(za, nativeName(item.sourceFile).constData(), 0, -1);
            if (!src)
                fail(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(item.sourceFile), archiveError(za)));
        }
        const zip_int64_t index = zip_file_add(za, name.constData(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (index < 0) {
            // Freeing the source also deletes its Deflated through ZIP_SOURCE_FREE.
            zip_source_free(src);
            fail(archiveError(za));
        }
        // Level 6, as "zip -6" (libzip's own default is its slowest, level 9).
        if (zip_set_file_compression(za, zip_uint64_t(index), ZIP_CM_DEFLATE, 6) < 0)
            fail(archiveError(za));
        // The entry keeps the source file's modification time in whole seconds.
        zip_file_set_mtime(za, zip_uint64_t(index), time_t(source.lastModified().toSecsSinceEpoch()), 0);
    }
    // The callbacks receive &state, which lives until write returns and so outlives zip_close.
    // Progress is reported each time the close advances by 0.2%.
    zip_register_progress_callback_with_state(za, 0.002, onCloseProgress, nullptr, &state);
    zip_register_cancel_callback_with_state(za, onCloseCancel, nullptr, &state);
    if (zip_close(za) < 0) {
        // The stop flag is read before the archive is discarded, so a close stopped by the
        // progress function throws Stopped rather than AppError.
        const bool stopped = state.stop;
        const QString text = archiveError(za);
        zip_discard(za);
        QFile::remove(part);
        removeWork();
        if (stopped)
            throw Stopped();
        throw AppError(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), text));
    }
    // The work files can go now that zip_close has copied them into the archive.
    removeWork();
    // zip_close writes nothing for an archive without entries: make the empty archive all the same.
    if (!QFileInfo::exists(part)) {
        QFile empty(part);
        static const char endRecord[22] = {'P', 'K', 5, 6};
        if (!empty.open(QIODevice::WriteOnly) || empty.write(endRecord, sizeof endRecord) != sizeof endRecord)
            throw AppError(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(part), empty.errorString()));
    }
    // Only here does the finished archive take the place of path.
    FileOps::replaceFile(part, path);
}

Reader::Reader(const QString &path)
{
    int errorCode = 0;
    // ZIP_CHECKCONS asks libzip for extra consistency checks, so a damaged file is more likely to
    // be refused here than partway through an extraction.
    m_zip = zip_open(nativeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &errorCode);
    if (!m_zip)
        throw AppError(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), openErrorText(errorCode)));
    const zip_int64_t n = zip_get_num_entries(m_zip, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        // One unreadable entry makes the whole archive unreadable. The handle is discarded here
        // because the destructor does not run when a constructor throws.
        if (zip_stat_index(m_zip, zip_uint64_t(i), ZIP_FL_ENC_GUESS, &st) < 0 || !(st.valid & ZIP_STAT_NAME)) {
            const QString text = archiveError(m_zip);
            zip_discard(m_zip);
            m_zip = nullptr;
            throw AppError(text);
        }
        Entry e;
        e.index = i;
        e.name = QString::fromUtf8(st.name);
        // The size is zero when libzip does not know it; extract uses it as the progress total.
        e.size = (st.valid & ZIP_STAT_SIZE) ? qint64(st.size) : 0;
        e.isFolder = e.name.endsWith(QLatin1Char('/')) || e.name.endsWith(QLatin1Char('\\'));
        e.safe = isSafeEntryName(e.name);
        m_entries.append(e);
    }
}

Reader::~Reader()
{
    if (m_zip)
        zip_discard(m_zip);
}

const Entry *Reader::findRoot(const QString &name) const
{
    // An exact match wins wherever it appears; otherwise the first entry that matches ignoring
    // case is returned. For example, entries "factor.db" then "Factor.db" looked up as "Factor.db"
    // give the second one. Whole names are compared, so "Files/Factor.db" never matches
    // "Factor.db".
    const Entry *caseless = nullptr;
    for (const Entry &e : m_entries) {
        if (e.name == name)
            return &e;
        if (!caseless && e.name.compare(name, Qt::CaseInsensitive) == 0)
            caseless = &e;
    }
    return caseless;
}

void Reader::extract(const Entry &entry, const QString &targetFile, const Progress &progress)
{
    // The check comes before anything is created, so an unsafe name leaves no file or folder
    // behind.
    if (!entry.safe)
        throw AppError(QStringLiteral("%1: the entry leaves the extraction folder").arg(entry.name));
    QDir().mkpath(QFileInfo(targetFile).absolutePath());
    QFile out(targetFile);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw AppError(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(targetFile), out.errorString()));
    zip_file_t *zf = zip_fopen_index(m_zip, zip_uint64_t(entry.index), 0);
    auto fail = [&](const QString &text) {
        if (zf)
            zip_fclose(zf);
        out.close();
        out.remove();
        throw AppError(QStringLiteral("%1: %2").arg(entry.name, text));
    };
    if (!zf)
        fail(archiveError(m_zip));
    // Data is read and written in 1 MiB steps, and progress is reported after each step.
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    qint64 done = 0;
    for (;;) {
        const zip_int64_t n = zip_fread(zf, buffer.data(), zip_uint64_t(buffer.size()));
        if (n < 0)
            fail(QString::fromLocal8Bit(zip_file_strerror(zf)));
        // A read of zero bytes marks the end of the entry's data.
        if (n == 0)
            break;
        if (out.write(buffer.constData(), n) != n)
            fail(out.errorString());
        done += n;
        if (progress && !progress(done, entry.size)) {
            zip_fclose(zf);
            out.close();
            out.remove();
            throw Stopped();
        }
    }
    zip_fclose(zf);
    if (!out.flush()) {
        // zf was already closed above, so it is cleared to keep fail from closing it a second
        // time.
        zf = nullptr;
        fail(out.errorString());
    }
    out.close();
}

} // namespace Archive
