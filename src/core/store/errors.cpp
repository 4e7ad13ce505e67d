/*
 * Turns any caught exception into the text and class name the error log records: an AppError gives
 * its own, std::bad_alloc becomes EOutOfMemory, and anything else becomes Exception.
 */
#include "errors.h"

QString errorText(const std::exception &e)
{
    if (const auto *app = dynamic_cast<const AppError *>(&e))
        return app->text();
    return QString::fromUtf8(e.what());
}

QString errorClassName(const std::exception &e)
{
    if (const auto *app = dynamic_cast<const AppError *>(&e))
        return app->className();
    if (dynamic_cast<const std::bad_alloc *>(&e))
        return QStringLiteral("EOutOfMemory");
    return QStringLiteral("Exception");
}
