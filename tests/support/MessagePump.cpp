/*
 * Empties the calling thread's message queue, either once or until it has stayed quiet for a given
 * time.
 */
#include "support/MessagePump.h"

namespace {

bool DispatchQueued() {
    MSG msg;
    bool any = false;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        any = true;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return any;
}

}  // namespace

void DispatchQueuedMessages() {
    DispatchQueued();
}

void PumpMessages(DWORD quietMs) {
    DWORD quietSince = ::GetTickCount();
    // Unsigned subtraction stays right when the tick count wraps to zero.
    while (::GetTickCount() - quietSince < quietMs) {
        if (DispatchQueued())
            quietSince = ::GetTickCount();
        else
            ::Sleep(1);
    }
}
