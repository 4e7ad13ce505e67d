/*
 * Holds the process-wide services pointer: instance() returns the installed services, or the
 * built-in HeadlessUiServices when none is installed or after install(nullptr).
 */
#include "uiservices.h"

#include <QNetworkInterface>
#include <QNetworkInformation>
#include <cstdio>

namespace {
HeadlessUiServices g_headless;
UiServices *g_installed = nullptr;
} // namespace

UiServices &UiServices::instance() { return g_installed ? *g_installed : g_headless; }
void UiServices::install(UiServices *services) { g_installed = services; }

bool HeadlessUiServices::message(const QString &text, ZvMsgType, ZvMsgButton)
{
    // The text goes to stderr in the local 8-bit encoding, and returning false means no question
    // is ever answered yes.
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    return false;
}

QString HeadlessUiServices::inputBox(const QString &, const QString &, const QString &aDefault) { return aDefault; }

bool HeadlessUiServices::internetAvailable()
{
    // Ask the operating system only; no request is sent.
    if (QNetworkInformation::loadDefaultBackend() && QNetworkInformation::instance()) {
        // When the backend knows the reachability, that answer decides; Unknown, or a missing
        // backend, falls through to the interface scan.
        const auto r = QNetworkInformation::instance()->reachability();
        if (r != QNetworkInformation::Reachability::Unknown)
            return r == QNetworkInformation::Reachability::Online;
    }
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &i : interfaces) {
        const auto flags = i.flags();
        // An up, running, non-loopback interface holding an address that is neither loopback nor
        // link-local counts as online.
        if (!(flags & QNetworkInterface::IsUp) || !(flags & QNetworkInterface::IsRunning)
            || (flags & QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry &a : i.addressEntries())
            if (!a.ip().isLoopback() && !a.ip().isLinkLocal())
                return true;
    }
    return false;
}
