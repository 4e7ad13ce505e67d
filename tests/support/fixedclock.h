#pragma once
#include "core/store/clock.h"

// Fixes the program clock for the lifetime of the object.
class FixedClock {
public:
    explicit FixedClock(const QDateTime &at) { Clock::setFixed(at); }
    ~FixedClock() { Clock::setFixed(QDateTime()); }
    void set(const QDateTime &at) { Clock::setFixed(at); }
};
