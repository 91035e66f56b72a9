#pragma once
// Message pumping for tests that drive windows on their own thread.
#include <windows.h>

// Dispatches the messages queued now, and returns.
void DispatchQueuedMessages();

// Dispatches every queued message of this thread, again until the queue stays
// empty for a short while (posted follow-ups and paints included).
void PumpMessages(DWORD quietMs = 30);

// Pumps until the condition holds or the time runs out; true when it held.
template <typename Condition>
bool PumpUntil(Condition condition, DWORD timeoutMs = 3000) {
    const DWORD start = ::GetTickCount();
    while (!condition()) {
        if (::GetTickCount() - start > timeoutMs) return false;
        PumpMessages(10);
    }
    return true;
}
