#pragma once
// When a layered window's next frame may be painted: at most one per
// kFrameMs, a fixed 16 ms (about one frame of a 60 Hz display; the display's
// own rate is not asked). Timed on a clock that resolves well below a frame:
// GetTickCount moves in steps of about 15.6 ms on Windows, so "16 ms since
// the last frame" would hold only every second step. The clock is handed in,
// so that a test can drive the pace with a clock of its own.
#include <windows.h>

class CFramePacer {
public:
    // Microseconds from some fixed start; never goes back.
    using Clock = LONGLONG (*)();
    static constexpr DWORD kFrameMs = 16;

    // The performance counter in microseconds: the pacer's own clock.
    static LONGLONG PerformanceClock();

    explicit CFramePacer(Clock clock = &PerformanceClock) : clock_(clock) {}

    LONGLONG Now() const { return clock_(); }
    // No frame yet, or kFrameMs since the last one.
    bool IsDue() const;
    // Whole milliseconds until the next frame is due, rounded up and at least
    // 1: what a timer for it waits.
    UINT MsUntilDue() const;
    // A frame has just been painted.
    void FramePainted();

private:
    Clock clock_;
    LONGLONG last_ = 0;
    bool painted_ = false;
};
