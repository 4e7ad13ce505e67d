/*
 * Shows the wait window from construction until done() or destruction, and hides it only once.
 * Progress figures go to UiServices when the percent changes or at least 100 ms have passed, and
 * tick() resends the last figure (0 before any).
 */
#include "pleasewait.h"

#include "core/store/lib.h"

PleaseWait::PleaseWait()
{
    TLib::ShowPleaseWait();
    m_timer.start();
}

PleaseWait::~PleaseWait() { done(); }

void PleaseWait::done()
{
    if (!m_done)
        TLib::HidePleaseWait();
    m_done = true;
}

void PleaseWait::report(int percent)
{
    if (percent != m_last || m_timer.elapsed() >= 100) {
        m_last = percent;
        m_timer.restart();
        UiServices::instance().pleaseWaitProgress(percent);
    }
}

DatabaseBackup::Percent PleaseWait::progress()
{
    return [this](int percent) {
        report(percent);
        return true;
    };
}

void PleaseWait::tick() { report(m_last < 0 ? 0 : m_last); }
