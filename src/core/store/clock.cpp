/*
 * now returns the fixed instant when one is set and the system time otherwise; nowUtc is derived
 * from now.
 */
#include "clock.h"

namespace {
QDateTime g_fixed;
}

QDateTime Clock::now() { return g_fixed.isValid() ? g_fixed : QDateTime::currentDateTime(); }
QDateTime Clock::nowUtc() { return now().toUTC(); }
void Clock::setFixed(const QDateTime &at) { g_fixed = at; }
