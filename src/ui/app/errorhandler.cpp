/*
 * Sends exceptions that nothing else caught to one place. handle() records the error and, for a
 * connection error of the database layer, reopens the shared connection. guard() runs some work
 * and hands any exception to handle(), and FactorApplication::notify does the same around every
 * event delivery.
 */
#include "errorhandler.h"

#include "core/app/startup.h"
#include "core/store/errors.h"
#include "core/store/lib.h"

namespace ProgramErrorHandler {

namespace {

// Records the error; when the log cannot be written the user still sees the error.
void record(const std::exception &error)
{
    try {
        TLib::ErrorRecorder(error);
    } catch (const std::exception &) {
        TLib::Message(QStringLiteral("خطا رخ داد :") + QStringLiteral("\n") + errorText(error), ZvMsgType::Error,
                      ZvMsgButton::Ok);
    }
}

bool isConnectionError(const std::exception &error)
{
    // The cast yields null for any other exception type, so only a DatabaseError of kind
    // Connection counts.
    const auto *db = dynamic_cast<const DatabaseError *>(&error);
    return db && db->kind() == DatabaseError::Kind::Connection;
}

} // namespace

void handle(const std::exception &error)
{
    record(error);
    if (!isConnectionError(error))
        return;
    try {
        Startup::ReopenConnection(ReconnectDelayMs);
    } catch (const std::exception &again) {
        // No second reconnect for the reconnect's own failure: record it and go on.
        record(again);
    }
}

bool guard(const std::function<void()> &work)
{
    try {
        work();
        return true;
    } catch (const std::exception &e) {
        handle(e);
    } catch (...) {
        // Exceptions not derived from std::exception become an AppError so they can be recorded
        // the same way.
        handle(AppError(QStringLiteral("Unknown error")));
    }
    return false;
}

} // namespace ProgramErrorHandler

FactorApplication::FactorApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool FactorApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        ProgramErrorHandler::handle(e);
    } catch (...) {
        ProgramErrorHandler::handle(AppError(QStringLiteral("Unknown error")));
    }
    // The event counts as not handled when its handler threw.
    return false;
}
