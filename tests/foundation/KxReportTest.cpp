// The crash reporter's pieces in process: names, text pieces, logical
// addresses, the frame walk on crafted contexts and the filter's chaining.
#include "foundation/KxReport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Copies the shared report text. The tests here do not clear it between cases, so they note its
// length first and look only at what follows.
std::wstring ReportSoFar() {
    return KXCrashed::reportText;
}

// What the report text gained since a length taken before.
std::wstring AppendedSince(std::size_t before) {
    return ReportSoFar().substr(before);
}

// Splits at line feeds and keeps empty lines. Text behind the last line feed is dropped: "a\n\nb"
// gives "a" and an empty string.
std::vector<std::wstring> Lines(const std::wstring& text) {
    std::vector<std::wstring> lines;
    std::size_t start = 0, end;
    while ((end = text.find(L'\n', start)) != std::wstring::npos) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// The format must hold exactly one conversion for a DWORD, and its result must fit 32 characters
// with the terminator.
std::wstring Hex(const wchar_t* format, DWORD value) {
    wchar_t text[32];
    wsprintfW(text, format, value);
    return text;
}

std::wstring OwnPath() {
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return path;
}

// The module handle of the executable is its load address, so image-relative offsets can be added
// to it directly.
const BYTE* OwnBase() {
    return reinterpret_cast<const BYTE*>(GetModuleHandleW(nullptr));
}

// Follows the DOS header to the NT headers and the section table behind them. The index counts
// from 0 while reported section numbers count from 1, so OwnSection(0) is section 1. The index is
// not checked.
const IMAGE_SECTION_HEADER& OwnSection(int index) {
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(OwnBase());
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(OwnBase() + dos->e_lfanew);
    return IMAGE_FIRST_SECTION(nt)[index];
}

// Kept out of line so that its address is a real place in this program's code section; the empty
// assembly statement keeps the body from counting as free of effects.
__attribute__((noinline)) void CodeOfOurOwn() {
    asm volatile("");
}

// The cast to DWORD requires 32-bit pointers, as do the Eip and Ebp fields used further down.
DWORD CodeAddress() {
    return reinterpret_cast<DWORD>(&CodeOfOurOwn);
}

// A few names, from the platform's own codes rather than the table's.
TEST(KxReportTest, ExceptionNamesOfTheTable) {
    const struct {
        DWORD code;
        const wchar_t* name;
    } cases[] = {
        {EXCEPTION_GUARD_PAGE, L"GUARD_PAGE"},
        {EXCEPTION_BREAKPOINT, L"BREAKPOINT"},
        {EXCEPTION_ACCESS_VIOLATION, L"ACCESS_VIOLATION"},
        {EXCEPTION_ILLEGAL_INSTRUCTION, L"ILLEGAL_INSTRUCTION"},
        {EXCEPTION_FLT_DIVIDE_BY_ZERO, L"FLT_DIVIDE_BY_ZERO"},
        {EXCEPTION_INT_DIVIDE_BY_ZERO, L"INT_DIVIDE_BY_ZERO"},
        {EXCEPTION_STACK_OVERFLOW, L"STACK_OVERFLOW"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(GetExceptionName(c.code), c.name) << std::hex << c.code;
}

// Other codes take ntdll's message text; a code without one keeps the text
// that the buffer held before.
TEST(KxReportTest, ExceptionNamesOutsideTheTableComeFromNtdll) {
    const DWORD codes[] = {0xE06D7363, 0xC0000017, 0x12345678};
    // Puts a known text in the name buffer first, so that a code without a message has something
    // to leave in place. The copy into a string matters because later calls reuse the buffer.
    std::wstring before = GetExceptionName(0xC0000017);
    for (DWORD code : codes) {
        wchar_t message[1024] = L"";
        // Asks ntdll directly, so the expectation does not depend on which of these codes have a
        // message on the system running the test.
        bool found =
            FormatMessageW(FORMAT_MESSAGE_FROM_HMODULE | FORMAT_MESSAGE_IGNORE_INSERTS,
                           GetModuleHandleW(L"ntdll.dll"), code, 0, message, 1024, nullptr) != 0;
        const std::wstring name = GetExceptionName(code);
        EXPECT_EQ(name, found ? std::wstring(message) : before) << std::hex << code;
        // Carries the latest text forward: a code without a message must repeat the name of the
        // code just before it.
        before = name;
    }
}

TEST(KxReportTest, AppendReportTextAppendsAndCutsAtTheBufferLimit) {
    std::size_t before = ReportSoFar().size();
    // 8 + 1 + 4 + 1 + 2 + 1 + 4 characters and the line feed make the 22 returned.
    EXPECT_EQ(AppendReportText(L"%08X %04X %02X %s\n", 0xABCu, 0x1Fu, 0x7u, L"text"), 22);
    EXPECT_EQ(AppendedSince(before), L"00000ABC 001F 07 text\n");

    before = ReportSoFar().size();
    std::wstring longText(2000, L'x');
    // The piece keeps 1023 characters and the terminator; Wine then reports
    // 1024 where Windows reports what was stored.
    int stored = AppendReportText(L"%s", longText.c_str());
    EXPECT_TRUE(stored == 1023 || stored == 1024) << stored;
    AppendReportText(L"next\n");
    // The next piece must start right behind the 1023 stored characters, with neither a gap nor a
    // stray terminator, whichever count the call returned.
    EXPECT_EQ(AppendedSince(before), std::wstring(1023, L'x') + L"next\n");
}

// The expected offset counts from the start of the section, not of the module. With a load address
// of 0x400000 and a section at 0x1000, address 0x401234 would give section 1, offset 0x234.
TEST(KxReportTest, LogicalAddressInsideOurCode) {
    wchar_t module[MAX_PATH] = L"";
    DWORD section = 0, offset = 0;
    ASSERT_TRUE(GetLogicalAddress(reinterpret_cast<const void*>(CodeAddress()), module, MAX_PATH,
                                  section, offset));
    EXPECT_EQ(module, OwnPath());
    EXPECT_EQ(section, 1u);  // .text comes first
    EXPECT_EQ(offset,
              CodeAddress() - reinterpret_cast<DWORD>(OwnBase()) - OwnSection(0).VirtualAddress);
}

TEST(KxReportTest, LogicalAddressAtASectionsEndBelongsToThatSection) {
    const IMAGE_SECTION_HEADER& text = OwnSection(0);
    // The section's extent is the larger of its size in memory and its size in the file. The
    // address tested is start plus size, one past the last byte, so this pins the upper bound as
    // inclusive.
    DWORD size = std::max<DWORD>(text.Misc.VirtualSize, text.SizeOfRawData);
    wchar_t module[MAX_PATH] = L"";
    DWORD section = 0, offset = 0;
    ASSERT_TRUE(GetLogicalAddress(OwnBase() + text.VirtualAddress + size, module, MAX_PATH, section,
                                  offset));
    EXPECT_EQ(section, 1u);
    EXPECT_EQ(offset, size);
}

TEST(KxReportTest, LogicalAddressOutsideAnySection) {
    // An arbitrary marker: a failed lookup must leave section and offset as the caller set them.
    const DWORD kUntouched = 77;
    auto* heapPage = static_cast<BYTE*>(VirtualAlloc(nullptr, 4096, MEM_COMMIT, PAGE_READWRITE));
    const struct {
        const char* what;
        const void* address;
        std::wstring module;
    } cases[] = {
        {"module headers", OwnBase() + 0x40, OwnPath()},
        {"memory of no module", heapPage + 16, L""},
        {"free memory", reinterpret_cast<const void*>(0x10), L""},
    };
    for (const auto& c : cases) {
        // Starts empty, so the cases that expect an empty name accept both a name left alone and
        // one that was cleared.
        wchar_t module[MAX_PATH] = L"";
        DWORD section = kUntouched, offset = kUntouched;
        EXPECT_FALSE(GetLogicalAddress(c.address, module, MAX_PATH, section, offset)) << c.what;
        EXPECT_EQ(module, c.module) << c.what;
        EXPECT_EQ(section, kUntouched) << c.what;
        EXPECT_EQ(offset, kUntouched) << c.what;
    }
    VirtualFree(heapPage, 0, MEM_RELEASE);
}

// One call-stack line as the report writes it, for a code address in our
// own first section or in no module.
std::wstring StackLine(DWORD code, DWORD frame) {
    DWORD base = reinterpret_cast<DWORD>(OwnBase()) + OwnSection(0).VirtualAddress;
    bool ours = code >= base && code < base + OwnSection(0).Misc.VirtualSize;
    return Hex(L"%08X  ", code) + Hex(L"%08X  ", frame) + (ours ? L"0001:" : L"0000:") +
           Hex(L"%08X ", ours ? code - base : 0) + (ours ? OwnPath() : L"");
}

// Runs the walk on a context in which only Eip and Ebp are set, checks the three heading lines and
// returns one string per reported frame. The heading begins with an empty line because the report
// writes a line feed first.
std::vector<std::wstring> WalkLines(DWORD eip, DWORD ebp) {
    CONTEXT context = {};
    context.Eip = eip;
    context.Ebp = ebp;
    std::size_t before = ReportSoFar().size();
    WriteCallStack(context);
    std::vector<std::wstring> lines = Lines(AppendedSince(before));
    EXPECT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], L"");
    EXPECT_EQ(lines[1], L"Call stack:");
    EXPECT_EQ(lines[2], L"Address   Frame     Logical addr  Module");
    lines.erase(lines.begin(), lines.begin() + 3);
    return lines;
}

// Pages whose first bytes the walk may not read (no access) or may read but
// not accept as a frame (read-only).
struct ProtectedPage {
    // The page is committed writable and restricted afterwards. The object owns it and releases it
    // on destruction, so it is used in place and not copied.
    explicit ProtectedPage(DWORD protection)
        : base(static_cast<DWORD*>(VirtualAlloc(nullptr, 4096, MEM_COMMIT, PAGE_READWRITE))) {
        DWORD old;
        VirtualProtect(base, 4096, protection, &old);
    }
    ~ProtectedPage() { VirtualFree(base, 0, MEM_RELEASE); }
    DWORD Address() const { return reinterpret_cast<DWORD>(base); }
    DWORD* base;
};

TEST(KxReportTest, WalkOfABadFirstFrameGivesOneLine) {
    // Both pages must stay allocated through the loop, since the cases hold only their addresses.
    ProtectedPage noAccess(PAGE_NOACCESS), readOnly(PAGE_READONLY);
    const struct {
        const char* what;
        DWORD ebp;
    } cases[] = {
        {"zero", 0},
        {"odd, on a page that faults when read", noAccess.Address() + 1},
        {"not a multiple of 4", noAccess.Address() + 2},
        {"aligned but not accessible", noAccess.Address()},
        {"aligned but read-only", readOnly.Address()},
    };
    for (const auto& c : cases) {
        // The first line shows Eip and Ebp as given, even for an unusable Ebp; the checks on the
        // frame decide only whether a second line follows. The misaligned addresses on the
        // inaccessible page would also expose a read made through them.
        EXPECT_EQ(WalkLines(CodeAddress(), c.ebp),
                  std::vector<std::wstring>{StackLine(CodeAddress(), c.ebp)})
            << c.what;
    }
}

TEST(KxReportTest, WalkFollowsARisingChainAndStopsWhereItBreaks) {
    // Frames on a writable page with a read-only page right above it.
    auto* words = static_cast<DWORD*>(VirtualAlloc(nullptr, 8192, MEM_COMMIT, PAGE_READWRITE));
    DWORD old;
    // Word 1024 is byte 4096, the start of the second page. A frame there rises properly and is
    // aligned, so only its missing write access can end the walk.
    VirtualProtect(words + 1024, 4096, PAGE_READONLY, &old);
    auto at = [&](int index) { return reinterpret_cast<DWORD>(&words[index]); };
    // Placed in the middle of the chain to show that a return address outside every module is
    // printed with zeros and does not stop the walk.
    DWORD heapCode = at(15);  // a return address into no module
    const struct {
        const char* what;
        DWORD lastCaller;  // the caller frame stored in the third frame
    } cases[] = {
        {"falls below", at(0)},
        {"stays equal", at(8)},
        {"is odd", at(10) + 1},
        {"is read-only", at(1024)},
    };
    for (const auto& c : cases) {
        // Frames at words 0, 4 and 8, each holding (caller frame, return address).
        words[0] = at(4), words[1] = CodeAddress() + 1;
        // The second frame hands on the third frame's address and the return address that is
        // printed beside it.
        words[4] = at(8), words[5] = heapCode;
        // The return address in word 9 is valid code, yet it must not appear: a line is written
        // only once the caller frame stored beside it has been accepted.
        words[8] = c.lastCaller, words[9] = CodeAddress() + 2;
        // Each line pairs a code address with the frame of the function it lies in: Eip with frame
        // 0, the return address in word 1 with frame 4, the one in word 5 with frame 8. Every case
        // therefore gives three lines.
        std::vector<std::wstring> expected = {StackLine(CodeAddress(), at(0)),
                                              StackLine(CodeAddress() + 1, at(4)),
                                              StackLine(heapCode, at(8))};
        EXPECT_EQ(WalkLines(CodeAddress(), at(0)), expected) << c.what;
    }
    VirtualFree(words, 0, MEM_RELEASE);
}

// Saves the filter state that a test changes and puts it back.
class KxCrashedFilterTest : public testing::Test {
protected:
    // Builds the exception that the tests pass to the filter by hand, so nothing really faults.
    // Ebp stays 0, which limits the call stack to one line.
    void SetUp() override {
        saved_ = KXCrashed::previousFilter;
        record_.ExceptionCode = EXCEPTION_ACCESS_VIOLATION;
        record_.ExceptionAddress = reinterpret_cast<void*>(CodeAddress());
        context_.Eip = CodeAddress();
        pointers_ = {&record_, &context_};
        seen_ = nullptr;
        // Differs from EXCEPTION_CONTINUE_SEARCH, so the reentry test can tell a nested call that
        // returned from one that never ran.
        innerResult_ = -1;
    }
    // previousFilter is shared by the whole process, so a test's own function must not remain
    // chained after it ends.
    void TearDown() override { KXCrashed::previousFilter = saved_; }

    // Returns a value that the filter has no reason to give by itself, so seeing it again proves
    // that the answer was passed through.
    static LONG WINAPI Recording(EXCEPTION_POINTERS* pointers) {
        seen_ = pointers;
        return 0x1234;
    }
    // Calls the filter again from within the chain, on the same thread, and records its answer and
    // how much report text it added.
    static LONG WINAPI Reentering(EXCEPTION_POINTERS* pointers) {
        std::size_t before = ReportSoFar().size();
        innerResult_ = KXCrashed::KXCrashedFilter(pointers);
        innerAdded_ = ReportSoFar().size() - before;
        return 0x55;
    }

    LPTOP_LEVEL_EXCEPTION_FILTER saved_ = nullptr;
    EXCEPTION_RECORD record_ = {};
    CONTEXT context_ = {};
    EXCEPTION_POINTERS pointers_ = {};
    // Static because a filter callback receives only the exception pointers and no fixture object.
    static EXCEPTION_POINTERS* seen_;
    static LONG innerResult_;
    static std::size_t innerAdded_;
};
EXCEPTION_POINTERS* KxCrashedFilterTest::seen_;
LONG KxCrashedFilterTest::innerResult_;
std::size_t KxCrashedFilterTest::innerAdded_;

// Serves as a recognisable address for the installation checks; its return value plays no part in
// them.
LONG WINAPI Marker(EXCEPTION_POINTERS*) {
    return 0;
}

TEST_F(KxCrashedFilterTest, InstalledBeforeMainAndRemovedByTheDestructor) {
    // The call returns the filter it replaces, which is how the test learns what was installed
    // before it.
    LPTOP_LEVEL_EXCEPTION_FILTER top = SetUnhandledExceptionFilter(&Marker);
    EXPECT_EQ(top, &KXCrashed::KXCrashedFilter);
    {
        // Construction must save Marker as the previous filter and install its own; leaving the
        // block must put Marker back.
        KXCrashed another;
        EXPECT_EQ(KXCrashed::previousFilter, &Marker);
        // Installing the same function again reads the current filter without changing it.
        EXPECT_EQ(SetUnhandledExceptionFilter(&KXCrashed::KXCrashedFilter),
                  &KXCrashed::KXCrashedFilter);
    }
    // Restores the filter found at the start and, through the return value, checks what the
    // destructor left behind.
    EXPECT_EQ(SetUnhandledExceptionFilter(top), &Marker);
}

TEST_F(KxCrashedFilterTest, WithoutAPreviousFilterTheSearchGoesOn) {
    KXCrashed::previousFilter = nullptr;
    std::size_t before = ReportSoFar().size();
    EXPECT_EQ(KXCrashed::KXCrashedFilter(&pointers_), EXCEPTION_CONTINUE_SEARCH);
    std::wstring report = AppendedSince(before);
    // A position of 0 demands that the report begin with this block. The first eight characters of
    // a stack line are the code address in hexadecimal.
    EXPECT_EQ(report.find(L"//=====================================================\n"
                          L"Exception code: C0000005 ACCESS_VIOLATION\n"
                          L"Fault address:  " +
                          StackLine(CodeAddress(), 0).substr(0, 8)),
              0u);
    // Holds the offset within the section, the same value that the logical address lookup gives,
    // not the absolute address.
    EXPECT_EQ(KXCrashed::faultOffset,
              CodeAddress() - reinterpret_cast<DWORD>(OwnBase()) - OwnSection(0).VirtualAddress);
}

TEST_F(KxCrashedFilterTest, ChainsToThePreviousFilterAndReturnsItsAnswer) {
    KXCrashed::previousFilter = &Recording;
    EXPECT_EQ(KXCrashed::KXCrashedFilter(&pointers_), 0x1234);
    EXPECT_EQ(seen_, &pointers_);
}

// A fault in the chained filter comes back on the thread that holds the mutex.
TEST_F(KxCrashedFilterTest, ReentryOnTheReportingThreadNeitherWaitsNorWrites) {
    KXCrashed::previousFilter = &Reentering;
    std::size_t before = ReportSoFar().size();
    // The outer call writes its report and chains to Reentering. The nested call must return at
    // once with no text added, and the outer one then passes on 0x55.
    EXPECT_EQ(KXCrashed::KXCrashedFilter(&pointers_), 0x55);
    EXPECT_EQ(innerResult_, EXCEPTION_CONTINUE_SEARCH);
    EXPECT_EQ(innerAdded_, 0u);
    EXPECT_EQ(Lines(AppendedSince(before)).front(),
              L"//=====================================================");
    // The mutex was released: a later report goes through.
    KXCrashed::previousFilter = nullptr;
    EXPECT_EQ(KXCrashed::KXCrashedFilter(&pointers_), EXCEPTION_CONTINUE_SEARCH);
}

}  // namespace
