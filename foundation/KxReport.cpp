#include "foundation/KxReport.h"

#include <cstdarg>
#include <cstring>
#include <cwchar>
#include <string>

#include "foundation/KxLog.h"
#include "kit/base/KitString.h"

// The report server is not contacted by anything; the address names no host.
#define KX_REPORT_SERVER "http://report.tavimo.invalid:9999"
const char KX_REPORT_START_URL[] = KX_REPORT_SERVER "/v1/report/start";
const char KX_REPORT_ACTIVATE_URL[] = KX_REPORT_SERVER "/v1/report/activate";
const char KX_REPORT_CRASH_URL[] = KX_REPORT_SERVER "/v1/report/crash";
const wchar_t KX_MEDIAINFO_LOAD_ERROR[] = L"Unable to load MediaInfo.dll";

// Order matters: the mutex and the text exist before the global object below
// installs the filter, and outlive it when the filter is removed.
LPTOP_LEVEL_EXCEPTION_FILTER KXCrashed::previousFilter = nullptr;
DWORD KXCrashed::faultOffset = 0;
std::atomic<DWORD> KXCrashed::reportingThread{0};
std::mutex KXCrashed::crashMutex;
std::wstring KXCrashed::reportText;

// Programs never call the reporter, so foundation's link options name this
// object to keep it (and its constructor) in every program.
KXCrashed g_kxCrashReporter;

KXCrashed::KXCrashed() {
    previousFilter = SetUnhandledExceptionFilter(&KXCrashedFilter);
}

KXCrashed::~KXCrashed() {
    SetUnhandledExceptionFilter(previousFilter);
}

namespace {

// Marks the calling thread as the reporting one for as long as it holds the
// crash mutex.
class ReportingThreadMark {
public:
    ReportingThreadMark() { KXCrashed::reportingThread = GetCurrentThreadId(); }
    ~ReportingThreadMark() { KXCrashed::reportingThread = 0; }
};

CKitString BuildLogText() {
    wchar_t subject[16];
    wsprintfW(subject, L"%08X", KXCrashed::faultOffset);
    CKitString text;
    text.Format(L"%s %s ", L"KxReport", L"KXCrashed::KXCrashedFilter");
    text += L"{\t\t\t\t\"subject\": \"";
    text += subject;
    text += L"\",\t\t\t\t\t\"describe\" : \"";
    text += CKitString(KXCrashed::reportText);
    text += L"\",\t\t\t}";
    return text;
}

bool IsUsableFrame(DWORD frame) {
    return frame % 4 == 0 && !IsBadWritePtr(reinterpret_cast<void*>(frame), 8);
}

}  // namespace

LONG WINAPI KXCrashed::KXCrashedFilter(EXCEPTION_POINTERS* pointers) {
    // A fault inside the report or the chained filter comes back here on the
    // thread that holds the mutex: leave the report alone and let the system
    // end the process.
    if (reportingThread == GetCurrentThreadId()) return EXCEPTION_CONTINUE_SEARCH;

    std::lock_guard<std::mutex> lock(crashMutex);
    ReportingThreadMark mark;
    try {
        WriteCrashReport(pointers);
        WriteLog(BuildLogText());
    } catch (...) {
        // Out of memory while building the line: the report is lost, the
        // exception still goes on to the previous filter.
    }
    return previousFilter ? previousFilter(pointers) : EXCEPTION_CONTINUE_SEARCH;
}

void WriteCrashReport(EXCEPTION_POINTERS* pointers) {
    const EXCEPTION_RECORD& record = *pointers->ExceptionRecord;
    const CONTEXT& context = *pointers->ContextRecord;

    AppendReportText(L"//=====================================================\n");
    AppendReportText(L"Exception code: %08X %s\n", record.ExceptionCode,
                     GetExceptionName(record.ExceptionCode));

    wchar_t module[MAX_PATH] = L"";
    DWORD section = 0, offset = 0;
    GetLogicalAddress(record.ExceptionAddress, module, MAX_PATH, section, offset);
    AppendReportText(L"Fault address:  %08X %02X:%08X %s\n", record.ExceptionAddress, section,
                     offset, module);
    KXCrashed::faultOffset = offset;

    AppendReportText(L"\nRegisters:\n");
    AppendReportText(L"EAX:%08X\nEBX:%08X\nECX:%08X\nEDX:%08X\nESI:%08X\nEDI:%08X\n", context.Eax,
                     context.Ebx, context.Ecx, context.Edx, context.Esi, context.Edi);
    // Selectors are 16 bits; the upper half of their context fields is not
    // always zero (Wine leaves other data there).
    AppendReportText(L"CS:EIP:%04X:%08X\n", LOWORD(context.SegCs), context.Eip);
    AppendReportText(L"SS:ESP:%04X:%08X  EBP:%08X\n", LOWORD(context.SegSs), context.Esp,
                     context.Ebp);
    AppendReportText(L"DS:%04X  ES:%04X  FS:%04X  GS:%04X\n", LOWORD(context.SegDs),
                     LOWORD(context.SegEs), LOWORD(context.SegFs), LOWORD(context.SegGs));
    AppendReportText(L"Flags:%08X\n", context.EFlags);
    WriteCallStack(context);
    AppendReportText(L"\n");
}

void WriteCallStack(const CONTEXT& context) {
    AppendReportText(L"\nCall stack:\n");
    AppendReportText(L"Address   Frame     Logical addr  Module\n");
    DWORD code = context.Eip, frame = context.Ebp;
    for (;;) {
        wchar_t module[MAX_PATH] = L"";
        DWORD section = 0, offset = 0;
        GetLogicalAddress(reinterpret_cast<const void*>(code), module, MAX_PATH, section, offset);
        AppendReportText(L"%08X  %08X  %04X:%08X %s\n", code, frame, section, offset, module);

        // Memory is read only at a frame that passed the test, and the chain
        // must rise, so the walk always ends.
        if (!IsUsableFrame(frame)) break;
        const DWORD* words = reinterpret_cast<const DWORD*>(frame);
        DWORD callerFrame = words[0], returnAddress = words[1];
        if (callerFrame <= frame || !IsUsableFrame(callerFrame)) break;
        code = returnAddress;
        frame = callerFrame;
    }
}

bool GetLogicalAddress(const void* address, wchar_t* buffer, DWORD length, DWORD& section,
                       DWORD& offset) {
    MEMORY_BASIC_INFORMATION region;
    if (!VirtualQuery(address, &region, sizeof region) || !region.AllocationBase) return false;
    HMODULE module = static_cast<HMODULE>(region.AllocationBase);
    if (!GetModuleFileNameW(module, buffer, length)) {
        if (length) buffer[0] = L'\0';
        return false;
    }

    const BYTE* base = static_cast<const BYTE*>(region.AllocationBase);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* headers = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_SECTION_HEADER* sections = IMAGE_FIRST_SECTION(headers);
    DWORD_PTR relative = reinterpret_cast<DWORD_PTR>(address) - reinterpret_cast<DWORD_PTR>(base);
    for (WORD i = 0; i < headers->FileHeader.NumberOfSections; ++i) {
        DWORD start = sections[i].VirtualAddress;
        DWORD size = sections[i].Misc.VirtualSize > sections[i].SizeOfRawData
                         ? sections[i].Misc.VirtualSize
                         : sections[i].SizeOfRawData;
        // The end itself counts as inside.
        if (relative >= start && relative <= static_cast<DWORD_PTR>(start) + size) {
            section = i + 1u;
            offset = static_cast<DWORD>(relative - start);
            return true;
        }
    }
    return false;
}

const wchar_t* GetExceptionName(DWORD code) {
    static const struct {
        DWORD code;
        const wchar_t* name;
    } kNames[] = {
        {0x80000001, L"GUARD_PAGE"},
        {0x80000002, L"DATATYPE_MISALIGNMENT"},
        {0x80000003, L"BREAKPOINT"},
        {0x80000004, L"SINGLE_STEP"},
        {0xC0000005, L"ACCESS_VIOLATION"},
        {0xC0000006, L"IN_PAGE_ERROR"},
        {0xC0000008, L"INVALID_HANDLE"},
        {0xC000001D, L"ILLEGAL_INSTRUCTION"},
        {0xC0000025, L"NONCONTINUABLE_EXCEPTION"},
        {0xC0000026, L"INVALID_DISPOSITION"},
        {0xC000008C, L"ARRAY_BOUNDS_EXCEEDED"},
        {0xC000008D, L"FLT_DENORMAL_OPERAND"},
        {0xC000008E, L"FLT_DIVIDE_BY_ZERO"},
        {0xC000008F, L"FLT_INEXACT_RESULT"},
        {0xC0000090, L"FLT_INVALID_OPERATION"},
        {0xC0000091, L"FLT_OVERFLOW"},
        {0xC0000092, L"FLT_STACK_CHECK"},
        {0xC0000093, L"FLT_UNDERFLOW"},
        {0xC0000094, L"INT_DIVIDE_BY_ZERO"},
        {0xC0000095, L"INT_OVERFLOW"},
        {0xC0000096, L"PRIV_INSTRUCTION"},
        {0xC00000FD, L"STACK_OVERFLOW"},
    };
    for (const auto& entry : kNames) {
        if (entry.code == code) return entry.name;
    }

    // A failed lookup must leave the previous text; both buffers are static
    // so that a report near the end of the stack needs no more of it.
    static wchar_t message[1024];
    static wchar_t fresh[1024];
    DWORD stored = FormatMessageW(FORMAT_MESSAGE_FROM_HMODULE | FORMAT_MESSAGE_IGNORE_INSERTS,
                                  GetModuleHandleW(L"NTDLL.DLL"), code, 0, fresh, 1024, nullptr);
    if (stored) std::memcpy(message, fresh, sizeof message);
    return message;
}

int AppendReportText(const wchar_t* format, ...) {
    wchar_t piece[1024] = L"";
    va_list args;
    va_start(args, format);
    int stored = wvsprintfW(piece, format, args);
    va_end(args);
    // A cut piece may fill the buffer without a terminator (Wine does so).
    // Out of memory, the piece is dropped and the report goes on without it.
    try {
        KXCrashed::reportText.append(piece, wcsnlen(piece, 1024));
    } catch (...) {
    }
    return stored;
}
