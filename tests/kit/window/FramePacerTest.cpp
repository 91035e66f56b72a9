// The layered frames' pace, decided on a clock the test drives; and the clock
// the painter gets by default, which must resolve the frame time.
#include "kit/window/FramePacer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// The test's time in microseconds, read in steps of `clockStep` as a coarse
// clock would show it.
LONGLONG trueNow = 0;
LONGLONG clockStep = 1;

LONGLONG SteppedClock() {
    return trueNow / clockStep * clockStep;
}

struct PaceCase {
    const char* clock;
    LONGLONG step;
    LONGLONG interval;  // between frames when a change comes every 125 us
};

const PaceCase kPaceCases[] = {
    {"the performance counter's", 1, 16000},
    {"a millisecond clock's (GetTickCount under Wine)", 1000, 16000},
    // Why the painter does not pace on GetTickCount: half the frame rate.
    {"GetTickCount's on Windows", 15625, 31250},
};

TEST(FramePacerTest, FramesComeEveryFrameTimeOnAClockThatResolvesIt) {
    for (const PaceCase& c : kPaceCases) {
        clockStep = c.step;
        CFramePacer pacer(&SteppedClock);
        std::vector<LONGLONG> frames;
        for (trueNow = 0; trueNow < 400000; trueNow += 125) {
            if (!pacer.IsDue()) continue;
            frames.push_back(trueNow);
            pacer.FramePainted();
        }
        ASSERT_GT(frames.size(), 2u) << c.clock;
        for (size_t i = 1; i < frames.size(); ++i)
            ASSERT_EQ(frames[i] - frames[i - 1], c.interval) << c.clock << " clock, frame " << i;
    }
}

struct WaitCase {
    LONGLONG sinceFrame;  // microseconds
    bool due;
    UINT timerMs;
};

const WaitCase kWaitCases[] = {
    {0, false, 16}, {5200, false, 11}, {15001, false, 1},
    {15999, false, 1}, {16000, true, 1}, {40000, true, 1},
};

TEST(FramePacerTest, DueAtTheFrameTimeAndTheTimerNeverEndsBeforeIt) {
    clockStep = 1;
    CFramePacer pacer(&SteppedClock);
    trueNow = 1000000;
    EXPECT_TRUE(pacer.IsDue()) << "the first frame is due at once";
    EXPECT_EQ(pacer.MsUntilDue(), 1u);
    pacer.FramePainted();
    for (const WaitCase& c : kWaitCases) {
        trueNow = 1000000 + c.sinceFrame;
        EXPECT_EQ(pacer.IsDue(), c.due) << c.sinceFrame << " us after a frame";
        EXPECT_EQ(pacer.MsUntilDue(), c.timerMs) << c.sinceFrame << " us after a frame";
    }
}

TEST(FramePacerTest, ThePaintersClockResolvesWellBelowAMillisecond) {
    const CFramePacer pacer;
    LONGLONG finest = 1000000;
    LONGLONG last = pacer.Now();
    const DWORD start = ::GetTickCount();
    for (int change = 0; change < 20 && ::GetTickCount() - start < 2000;) {
        const LONGLONG now = pacer.Now();
        ASSERT_GE(now, last) << "the clock went back";
        if (now == last) continue;
        finest = std::min(finest, now - last);
        last = now;
        ++change;
    }
    EXPECT_LT(finest, 100) << "the smallest step the clock took, in microseconds";
}

}  // namespace
