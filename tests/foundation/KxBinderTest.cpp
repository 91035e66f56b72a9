/*
 * Checks how std_save advances the globals run_value, other_count and six_count. A step adds both
 * counts to its number, raises six_count if the sum is a multiple of 6 and other_count if not,
 * then calls the wrapper with the number and the new counts. The fixtures save and restore the
 * globals, since state carries over between calls.
 */
#include "foundation/KxBinder.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// The globals are the process's; each test puts them back as it found them,
// so that the first test sees them as the process starts in any order.
class KxBinderTest : public testing::Test {
protected:
    void TearDown() override {
        run_value = run_;
        other_count = other_;
        six_count = six_;
    }

private:
    // Initialised during construction, before a derived SetUp zeroes the counts.
    const int run_ = run_value, other_ = other_count, six_ = six_count;
};

// The globals as the process starts.
TEST_F(KxBinderTest, SixRunsFromTheStartAddOneToSix) {
    ASSERT_EQ(run_value, 305419911);
    ASSERT_EQ(other_count, 0);
    ASSERT_EQ(six_count, 0);
    std_save sample;
    // The start value leaves remainder 3 modulo 6. The sums of the first four calls leave 3, 5, 2
    // and 0, so the fourth raises six_count; each call adds the new total of both counts, hence 1
    // to 6.
    for (int k = 1; k <= 6; ++k) {
        const int before = run_value;
        sample.run();
        EXPECT_EQ(run_value, before + k) << "call " << k;
        EXPECT_EQ(six_count, k >= 4 ? 1 : 0) << "only the fourth sum is a multiple of 6";
    }
    EXPECT_EQ(run_value, 305419911 + 21);
    EXPECT_EQ(other_count, 5);
    EXPECT_EQ(six_count, 1);
}

class KxBinderStepTest : public KxBinderTest {
protected:
    void SetUp() override { other_count = six_count = 0; }
};

TEST_F(KxBinderStepTest, SumWrapsAround) {
    save_in in;
    EXPECT_EQ(in.sum(INT_MAX, 1, 0), INT_MIN);
    EXPECT_EQ(in.func(1, 2, 3), 6);
}

TEST_F(KxBinderStepTest, EmptyWrapperThrowsAfterTheCount) {
    std_save sample;
    // The sum 0 + 0 + 0 is a multiple of 6, so six_count rises before the empty wrapper is called.
    EXPECT_THROW(sample.step(SumFunction(), 0), std::bad_function_call);
    EXPECT_EQ(six_count, 1);
    EXPECT_EQ(other_count, 0);
}

TEST_F(KxBinderStepTest, NegativeSumsCountAsMultiplesOfSixOnlyWhenTheyAre) {
    std_save sample;
    const struct {
        int n;
        bool multiple;
    } cases[] = {{-6, true}, {-3, false}, {-4, false}, {-12, true}};
    for (const auto& c : cases) {
        // Without this reset the second case would test -3 + 1 = -2 instead of -3.
        other_count = six_count = 0;
        EXPECT_EQ(sample.step(sample.in.func, c.n), c.n + 1);
        EXPECT_EQ(six_count, c.multiple ? 1 : 0) << c.n;
    }
}

TEST_F(KxBinderStepTest, StepHandsTheNewCountsToTheWrapper) {
    std_save sample;
    other_count = 2;
    six_count = 3;
    int seen[3] = {};
    const int result = sample.func(
        [&](int n, int other, int six) {
            seen[0] = n, seen[1] = other, seen[2] = six;
            return 42;
        },
        10);  // 2 + 3 + 10 = 15: not a multiple of 6
    EXPECT_EQ(result, 42);
    EXPECT_EQ(seen[0], 10);
    EXPECT_EQ(seen[1], 3);
    EXPECT_EQ(seen[2], 3);
}

TEST_F(KxBinderStepTest, RunWithoutABindingDoesNothing) {
    std_save sample;
    sample.func = nullptr;
    const int before = run_value;
    sample.run();
    EXPECT_EQ(run_value, before);
}

}  // namespace
