// Money arithmetic up to the largest amount and no further.
#include "core/store/money.h"

#include <gtest/gtest.h>
#include <limits>

TEST(MoneyTest, ArithmeticStopsAtTheLargestAmount)
{
    const qint64 max = Money::MaxAmount;
    const qint64 big = std::numeric_limits<qint64>::max();
    // The largest amount is fifteen nines, and every result is checked against it rather than
    // against the 64-bit limit.
    EXPECT_EQ(max, Q_INT64_C(999999999999999));
    EXPECT_EQ(Money::add(max - 1, 1), max);
    // Results past the largest amount come back empty instead of clamped.
    EXPECT_FALSE(Money::add(max, 1));
    EXPECT_FALSE(Money::add(big, big)); // beyond 64 bits: refused, never wrapped
    EXPECT_EQ(Money::subtract(-max + 1, 1), -max);
    EXPECT_FALSE(Money::subtract(-max, 1));
    EXPECT_EQ(Money::multiply(Q_INT64_C(1250000), 3), Q_INT64_C(3750000));
    EXPECT_EQ(Money::multiply(Q_INT64_C(3000000000), 3), Q_INT64_C(9000000000)); // past 32 bits
    // One billion times one million is 10^15, exactly one over the largest amount, so it is
    // refused. 4e9 squared, 1.6e19, would also exceed the 64-bit range.
    EXPECT_FALSE(Money::multiply(Q_INT64_C(1000000000), Q_INT64_C(1000000)));
    EXPECT_FALSE(Money::multiply(Q_INT64_C(4000000000), Q_INT64_C(4000000000)));
    EXPECT_EQ(Money::multiply(Q_INT64_C(1000), -3), Q_INT64_C(-3000));
    EXPECT_TRUE(Money::fits(-max));
    EXPECT_FALSE(Money::fits(max + 1));
    EXPECT_TRUE(Money::TooLargeText.contains("999,999,999,999,999"));
}
