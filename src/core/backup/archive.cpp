#include "archive.h"

#include "core/backup/fileops.h"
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
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString text = QString::fromLocal8Bit(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

QString archiveError(zip_t *za) { return QString::fromLocal8Bit(zip_strerror(za)); }

// Progress and stop requests of one zip_close().
struct CloseState {
    const Progress *progress = nullptr;
    qint64 total = 0;
    bool stop = false;
};

void onCloseProgress(zip_t *, double fraction, void *ud)
{
    auto *state = static_cast<CloseState *>(ud);
    if (state->progress && *state->progress && !state->stop)
        state->stop = !(*state->progress)(qint64(fraction * double(state->total)), state->total);
}

int onCloseCancel(zip_t *, void *ud) { return static_cast<CloseState *>(ud)->stop ? 1 : 0; }

} // namespace

bool isSafeEntryName(const QString &name)
{
    QString n = name;
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (n.isEmpty() || n.startsWith(QLatin1Char('/')) || n.contains(QChar(0)))
        return false;
    if (n.size() >= 2 && n.at(1) == QLatin1Char(':')) // a drive letter
        return false;
    const QStringList parts = n.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return false;
    for (const QString &p : parts)
        if (p == QLatin1String("..") || p.contains(QLatin1Char(':')))
            return false;
    return true;
}

QList<Item> treeItems(const QString &folder, const QString &prefix)
{
    QList<Item> items{{prefix + QLatin1Char('/'), {}}};
    const QDir root(folder);
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    QStringList paths;
    while (it.hasNext())
        paths << it.next();
    paths.sort();
    for (const QString &path : paths) {
        const QFileInfo info(path);
        const QString name = prefix + QLatin1Char('/') + root.relativeFilePath(path);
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
    int errorCode = 0;
    zip_t *za = zip_open(nativeName(part).constData(), ZIP_CREATE | ZIP_TRUNCATE, &errorCode);
    if (!za)
        throw AppError(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(part), openErrorText(errorCode)));
    auto fail = [&](const QString &text) {
        zip_discard(za);
        QFile::remove(part);
        throw AppError(text);
    };
    CloseState state{&progress, 0, false};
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
        state.total += source.size();
        zip_source_t *src = zip_source_file(za, nativeName(item.sourceFile).constData(), 0, -1);
        if (!src)
            fail(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(item.sourceFile), archiveError(za)));
        const zip_int64_t index = zip_file_add(za, name.constData(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (index < 0) {
            zip_source_free(src);
            fail(archiveError(za));
        }
        if (zip_set_file_compression(za, zip_uint64_t(index), ZIP_CM_DEFLATE, 0) < 0)
            fail(archiveError(za));
        zip_file_set_mtime(za, zip_uint64_t(index), time_t(source.lastModified().toSecsSinceEpoch()), 0);
    }
    zip_register_progress_callback_with_state(za, 0.002, onCloseProgress, nullptr, &state);
    zip_register_cancel_callback_with_state(za, onCloseCancel, nullptr, &state);
    if (zip_close(za) < 0) {
        const bool stopped = state.stop;
        const QString text = archiveError(za);
        zip_discard(za);
        QFile::remove(part);
        if (stopped)
            throw Stopped();
        throw AppError(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), text));
    }
    // zip_close writes nothing for an archive without entries: make the empty archive all the same.
    if (!QFileInfo::exists(part)) {
        QFile empty(part);
        static const char endRecord[22] = {'P', 'K', 5, 6};
        if (!empty.open(QIODevice::WriteOnly) || empty.write(endRecord, sizeof endRecord) != sizeof endRecord)
            throw AppError(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(part), empty.errorString()));
    }
    FileOps::replaceFile(part, path);
}

Reader::Reader(const QString &path)
{
    int errorCode = 0;
    m_zip = zip_open(nativeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &errorCode);
    if (!m_zip)
        throw AppError(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), openErrorText(errorCode)));
    const zip_int64_t n = zip_get_num_entries(m_zip, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(m_zip, zip_uint64_t(i), ZIP_FL_ENC_GUESS, &st) < 0 || !(st.valid & ZIP_STAT_NAME)) {
            const QString text = archiveError(m_zip);
            zip_discard(m_zip);
            m_zip = nullptr;
            throw AppError(text);
        }
        Entry e;
        e.index = i;
        e.name = QString::fromUtf8(st.name);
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
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    qint64 done = 0;
    for (;;) {
        const zip_int64_t n = zip_fread(zf, buffer.data(), zip_uint64_t(buffer.size()));
        if (n < 0)
            fail(QString::fromLocal8Bit(zip_file_strerror(zf)));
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
        zf = nullptr;
        fail(out.errorString());
    }
    out.close();
}

} // namespace Archive
