// A GUI program that faults as its command line asks, with the crash
// reporter linked in but never called, the way the installer has it:
//   access  writes through a null pointer in its own code;
//   twice   raises a code without a name of its own, which the filter
//           installed before the reporter resumes, then faults as "access";
//   nested  raises a code on which the filter installed before the reporter
//           faults itself;
//   threads raises the resumed code on two threads at once and ends with 0.
#include <windows.h>

#include <cstring>

#include "CrashCodes.h"

namespace {

volatile int* volatile nowhere = nullptr;

__attribute__((noinline)) void WriteThroughNull() {
    *nowhere = 1;
}

LONG WINAPI FilterBeforeReporter(EXCEPTION_POINTERS* pointers) {
    switch (pointers->ExceptionRecord->ExceptionCode) {
        case kResumedCode:
            Sleep(100);  // holds the reporter's mutex while another thread may fail
            return EXCEPTION_CONTINUE_EXECUTION;
        case kFaultInFilterCode:
            WriteThroughNull();
            break;
    }
    return EXCEPTION_CONTINUE_SEARCH;
}

DWORD WINAPI RaiseResumed(void*) {
    RaiseException(kResumedCode, 0, 0, nullptr);
    return 0;
}

// Constructed before every global of default priority, the reporter's too.
struct FilterInstalledFirst {
    FilterInstalledFirst() { SetUnhandledExceptionFilter(&FilterBeforeReporter); }
} filterInstalledFirst __attribute__((init_priority(101)));

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR mode, int) {
    if (std::strcmp(mode, "twice") == 0) RaiseException(kResumedCode, 0, 0, nullptr);
    if (std::strcmp(mode, "nested") == 0) RaiseException(kFaultInFilterCode, 0, 0, nullptr);
    if (std::strcmp(mode, "threads") == 0) {
        HANDLE threads[] = {CreateThread(nullptr, 0, &RaiseResumed, nullptr, 0, nullptr),
                            CreateThread(nullptr, 0, &RaiseResumed, nullptr, 0, nullptr)};
        WaitForMultipleObjects(2, threads, TRUE, INFINITE);
        return 0;
    }
    WriteThroughNull();
    return 0;
}
