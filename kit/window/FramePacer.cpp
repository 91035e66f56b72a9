#include "kit/window/FramePacer.h"

namespace {

constexpr LONGLONG kFrameUs = CFramePacer::kFrameMs * 1000LL;

}  // namespace

LONGLONG CFramePacer::PerformanceClock() {
    static const LONGLONG frequency = [] {
        LARGE_INTEGER f = {};
        ::QueryPerformanceFrequency(&f);
        return f.QuadPart;
    }();
    LARGE_INTEGER count = {};
    ::QueryPerformanceCounter(&count);
    // In two parts: the count times a million would overflow after some days.
    return count.QuadPart / frequency * 1000000 + count.QuadPart % frequency * 1000000 / frequency;
}

bool CFramePacer::IsDue() const {
    return !painted_ || Now() - last_ >= kFrameUs;
}

UINT CFramePacer::MsUntilDue() const {
    const LONGLONG left = painted_ ? kFrameUs - (Now() - last_) : 0;
    return left <= 1000 ? 1 : static_cast<UINT>((left + 999) / 1000);
}

void CFramePacer::FramePainted() {
    last_ = Now();
    painted_ = true;
}
