#pragma once
// Crash reporter: an unhandled exception in any thread becomes a plain-text
// report (exception, fault address as module:section:offset, registers,
// frame-pointer call stack), written into the log as one line; the exception
// then goes on to the filter that was installed before.
#include <windows.h>

#include <atomic>
#include <mutex>
#include <string>

class KXCrashed {
public:
    // The one global instance installs the filter before WinMain and puts the
    // previous one back after it.
    KXCrashed();
    ~KXCrashed();
    KXCrashed(const KXCrashed&) = delete;
    KXCrashed& operator=(const KXCrashed&) = delete;

    static LONG WINAPI KXCrashedFilter(EXCEPTION_POINTERS* pointers);

    static LPTOP_LEVEL_EXCEPTION_FILTER previousFilter;
    static std::mutex crashMutex;
    // Every report of the process, in order; never cleared.
    static std::wstring reportText;
    // Offset of the last fault address inside its section (0 when in none).
    static DWORD faultOffset;
    // Thread that holds crashMutex, 0 when none: a fault while reporting must
    // not wait for itself.
    static std::atomic<DWORD> reportingThread;
};

// Appends one report for the exception to KXCrashed::reportText and sets
// KXCrashed::faultOffset.
void WriteCrashReport(EXCEPTION_POINTERS* pointers);
// Appends the call stack found by following the EBP chain from the context.
void WriteCallStack(const CONTEXT& context);
// Module path of the address into the buffer, and the 1-based section number
// and the offset inside that section. False when the address lies in no
// section of a loaded module; section and offset are then left unchanged, the
// buffer holds the module path when the address is in a module, else "".
bool GetLogicalAddress(const void* address, wchar_t* buffer, DWORD length, DWORD& section,
                       DWORD& offset);
// Name of an exception code; valid until the next call.
const wchar_t* GetExceptionName(DWORD code);
// wvsprintfW into 1024 characters (a longer piece is cut), appended to the
// report text (dropped when memory runs out); returns wvsprintfW's result.
int AppendReportText(const wchar_t* format, ...);

// Endpoints of the report server and a text of the media library loader; the
// installer reads none of them and sends nothing.
extern const char KX_REPORT_START_URL[];
extern const char KX_REPORT_ACTIVATE_URL[];
extern const char KX_REPORT_CRASH_URL[];
extern const wchar_t KX_MEDIAINFO_LOAD_ERROR[];
