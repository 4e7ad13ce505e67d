/*
 * Cuts an update script into batches and executes each batch statement by statement through the
 * raw sqlite3 handle. split is a small state machine that tracks quotes and comments, so the
 * separators (a line holding only GO, or a "~" in code) are recognised only outside strings and
 * comments. It drops batches that hold nothing but blanks and comments. run prepares one statement
 * at a time from the UTF-8 text, steps it to the end, passes the count of rows it changed to the
 * optional callback, and throws DatabaseError built from SQLite's own message.
 */
#include "sqlscript.h"

#include "core/store/database.h"
#include "core/store/errors.h"

#include <sqlite3.h>

namespace SqlScript {

namespace {

// Case does not matter and blanks around GO are ignored; "  go\r" also counts, because trimmed()
// drops the carriage return.
bool isGoLine(QStringView line) { return line.trimmed().compare(u"GO", Qt::CaseInsensitive) == 0; }

} // namespace

QStringList split(const QString &script)
{
    enum class State { Code, Single, Double, LineComment, BlockComment };
    QStringList items;
    QString current;
    bool significant = false; // the current item holds something besides blank space and comments
    auto flush = [&] {
        if (significant)
            items << current.trimmed();
        current.clear();
        significant = false;
    };

    State state = State::Code;
    bool lineStart = true;
    const qsizetype n = script.size();
    qsizetype i = 0;
    while (i < n) {
        // GO is tested only at the start of a line while in code, so a GO line inside a multi-line
        // string or block comment stays part of the statement.
        if (state == State::Code && lineStart) {
            qsizetype end = script.indexOf(QLatin1Char('\n'), i);
            if (end < 0)
                end = n;
            if (isGoLine(QStringView(script).mid(i, end - i))) {
                flush();
                // Skips the GO line and its newline; on a last line without a newline, end + 1 is
                // past n and the loop ends.
                i = end + 1;
                continue;
            }
        }
        lineStart = false;
        const QChar c = script.at(i);
        const QChar next = i + 1 < n ? script.at(i + 1) : QChar();
        switch (state) {
        case State::Code:
            // A tilde anywhere in code ends the batch and is not copied into it.
            if (c == QLatin1Char('~')) {
                flush();
                ++i;
                continue;
            }
            if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
                state = State::LineComment;
                // Comment markers are copied but never set significant, so a batch of comments
                // alone is dropped by flush.
                current += QLatin1String("--");
                i += 2;
                continue;
            }
            if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
                state = State::BlockComment;
                current += QLatin1String("/*");
                i += 2;
                continue;
            }
            // The opening quote is copied below. A doubled quote such as 'it''s' leaves Single and
            // enters it again, which splits nothing.
            if (c == QLatin1Char('\''))
                state = State::Single;
            else if (c == QLatin1Char('"'))
                state = State::Double;
            if (!c.isSpace())
                significant = true;
            break;
        case State::Single:
            if (c == QLatin1Char('\''))
                state = State::Code;
            break;
        case State::Double:
            if (c == QLatin1Char('"'))
                state = State::Code;
            break;
        case State::LineComment:
            // The newline that ends a line comment is copied below and sets lineStart, so a GO on
            // the following line is still recognised.
            if (c == QLatin1Char('\n'))
                state = State::Code;
            break;
        case State::BlockComment:
            if (c == QLatin1Char('*') && next == QLatin1Char('/')) {
                current += QLatin1String("*/");
                i += 2;
                state = State::Code;
                continue;
            }
            break;
        }
        current += c;
        if (c == QLatin1Char('\n'))
            lineStart = true;
        ++i;
    }
    flush();
    return items;
}

void run(const QSqlDatabase &db, const QString &statements, const std::function<void(qint64)> &onStatement)
{
    sqlite3 *h = Db::sqliteHandle(db);
    if (!h)
        throw DatabaseError(QStringLiteral("اتصال به پایگاه داده برقرار نیست"), DatabaseError::Kind::Connection);
    // The UTF-8 buffer must outlive the loop, because p and tail point into it.
    const QByteArray utf8 = statements.toUtf8();
    const char *p = utf8.constData();
    const char *const end = p + utf8.size();
    auto fail = [h](sqlite3_stmt *st) {
        const QString text = QString::fromUtf8(sqlite3_errmsg(h));
        // The low byte of the extended code is the primary result code, so every SQLITE_CONSTRAINT
        // variant maps to Kind::Constraint.
        const int code = sqlite3_extended_errcode(h) & 0xff;
        // The statement is finalized before throwing. st may be null after a failed prepare, and
        // sqlite3_finalize accepts null.
        sqlite3_finalize(st);
        throw DatabaseError(text, code == SQLITE_CONSTRAINT ? DatabaseError::Kind::Constraint : DatabaseError::Kind::Other);
    };
    while (p < end) {
        sqlite3_stmt *st = nullptr;
        const char *tail = nullptr;
        // sqlite3_prepare_v2 compiles only the first statement of the remaining text and sets tail
        // to where the next one begins.
        if (sqlite3_prepare_v2(h, p, int(end - p), &st, &tail) != SQLITE_OK)
            fail(st);
        p = tail ? tail : end;
        if (!st) // only blank space or a comment was left
            continue;
        const sqlite3_int64 before = sqlite3_total_changes64(h);
        int rc;
        // The rows of a SELECT are stepped through and discarded.
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE)
            fail(st);
        // sqlite3_changes() keeps the count of the last data change, so statements that changed
        // nothing (SELECT, CREATE ...) are told apart by the running total.
        const qint64 changed = sqlite3_total_changes64(h) > before ? sqlite3_changes64(h) : 0;
        sqlite3_finalize(st);
        if (onStatement)
            onStatement(changed);
    }
}

} // namespace SqlScript
