#pragma once
#include <QDateTime>
#include <functional>

// The program's clock. Tests set a fixed instant; everything else asks Clock::now().
class Clock {
public:
    static QDateTime now();
    static QDateTime nowUtc();
    // Fixes the clock at the given instant (an invalid value lets it run again).
    static void setFixed(const QDateTime &at);
};
