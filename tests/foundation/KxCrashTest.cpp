// Real unhandled exceptions in a child process that links the crash reporter,
// checked in the log file character by character.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "CrashCodes.h"
#include "support/ChildProcess.h"
#include "support/Files.h"
#include "foundation/KxLog.h"
#include "foundation/KxReport.h"

namespace {

const DWORD kChildTimeoutMs = 30000;

std::wstring ChildPath() {
    return SiblingProgram(L"kx_crash_child.exe");
}

std::string Narrow(const std::wstring& text) {
    return std::string(text.begin(), text.end());
}

// The child's exit code, or -2 when it has not ended in time (it is then
// killed).
long RunChild(const std::string& mode) {
    return RunAndWait(ChildPath(), L"kx_crash_child.exe " + std::wstring(mode.begin(), mode.end()),
                      kChildTimeoutMs);
}

// Where the child's code lies when it is loaded at its preferred base (it is
// linked without relocation).
struct ImageLayout {
    DWORD textStart = 0, textSize = 0;  // absolute, first section
};

ImageLayout ChildLayout() {
    std::string file = ReadBytes(ChildPath());
    ImageLayout layout;
    if (file.size() < 0x400) return layout;
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(file.data());
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(file.data() + dos->e_lfanew);
    const IMAGE_SECTION_HEADER& text = IMAGE_FIRST_SECTION(nt)[0];
    layout.textStart = nt->OptionalHeader.ImageBase + text.VirtualAddress;
    layout.textSize = text.Misc.VirtualSize;
    return layout;
}

struct LogLine {
    std::string subject;
    std::string describe;  // as stored: every line end CR LF
};

const char kLinePrefix[] = " - KxReport KXCrashed::KXCrashedFilter {\t\t\t\t\"subject\": \"";
const char kDescribe[] = "\",\t\t\t\t\t\"describe\" : \"";
const char kLineEnd[] = "\",\t\t\t}\r\n";

// Splits appended log text into report lines; any text of another form fails.
std::vector<LogLine> ParseLogLines(const std::string& text) {
    std::vector<LogLine> lines;
    static const std::regex stamp(R"(\[\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\])");
    std::size_t at = 0;
    while (at < text.size()) {
        std::string head = text.substr(at, 21);
        std::size_t prefixAt = at + 21, subjectAt = prefixAt + sizeof kLinePrefix - 1;
        std::size_t describeAt = subjectAt + 8 + sizeof kDescribe - 1;
        std::size_t end = text.find(kLineEnd, describeAt);
        if (!std::regex_match(head, stamp) ||
            text.compare(prefixAt, sizeof kLinePrefix - 1, kLinePrefix) != 0 ||
            text.compare(subjectAt + 8, sizeof kDescribe - 1, kDescribe) != 0 ||
            end == std::string::npos) {
            ADD_FAILURE() << "not a report line at " << at << ": " << text.substr(at, 120);
            break;
        }
        lines.push_back({text.substr(subjectAt, 8), text.substr(describeAt, end - describeAt)});
        at = end + sizeof kLineEnd - 1;
    }
    return lines;
}

std::vector<std::string> SplitCrLf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0, end;
    while ((end = text.find("\r\n", start)) != std::string::npos) {
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    EXPECT_EQ(start, text.size()) << "text after the last line end";
    for (const std::string& line : lines)
        EXPECT_EQ(line.find('\n'), std::string::npos) << "LF without CR";
    return lines;
}

DWORD HexAt(const std::smatch& match, int group) {
    return static_cast<DWORD>(std::stoul(match[group].str(), nullptr, 16));
}

struct StackLine {
    DWORD code, frame, section, offset;
    std::string module;
};

// One report, checked line by line; the parts the cases compare are kept.
struct Report {
    std::string codeLine;
    DWORD faultAddress = 0, section = 0, offset = 0;
    std::string module;
    DWORD eip = 0, ebp = 0;
    std::vector<StackLine> stack;
};

Report ParseReport(const std::vector<std::string>& lines, std::size_t& at) {
    Report report;
    auto next = [&]() -> std::string { return at < lines.size() ? lines[at++] : "<missing>"; };
    std::string line;  // outlives the matches taken from it
    auto expectMatch = [&](const std::regex& form, std::smatch& match) {
        line = next();
        bool ok = std::regex_match(line, match, form);
        EXPECT_TRUE(ok) << "line " << at - 1 << ": " << line;
        return ok;
    };
    std::smatch m;
    EXPECT_EQ(next(), "//" + std::string(53, '='));
    report.codeLine = next();
    if (expectMatch(std::regex(R"(Fault address:  ([0-9A-F]{8}) ([0-9A-F]{2}):([0-9A-F]{8}) (.*))"),
                    m)) {
        report.faultAddress = HexAt(m, 1), report.section = HexAt(m, 2),
        report.offset = HexAt(m, 3);
        report.module = m[4];
    }
    EXPECT_EQ(next(), "");
    EXPECT_EQ(next(), "Registers:");
    for (const char* name : {"EAX", "EBX", "ECX", "EDX", "ESI", "EDI"})
        expectMatch(std::regex(std::string(name) + ":[0-9A-F]{8}"), m);
    if (expectMatch(std::regex("CS:EIP:[0-9A-F]{4}:([0-9A-F]{8})"), m)) report.eip = HexAt(m, 1);
    if (expectMatch(std::regex("SS:ESP:[0-9A-F]{4}:[0-9A-F]{8}  EBP:([0-9A-F]{8})"), m))
        report.ebp = HexAt(m, 1);
    expectMatch(std::regex("DS:[0-9A-F]{4}  ES:[0-9A-F]{4}  FS:[0-9A-F]{4}  GS:[0-9A-F]{4}"), m);
    expectMatch(std::regex("Flags:[0-9A-F]{8}"), m);
    EXPECT_EQ(next(), "");
    EXPECT_EQ(next(), "Call stack:");
    EXPECT_EQ(next(), "Address   Frame     Logical addr  Module");
    static const std::regex stackForm(
        R"(([0-9A-F]{8})  ([0-9A-F]{8})  ([0-9A-F]{4}):([0-9A-F]{8}) (.*))");
    while (at < lines.size() && std::regex_match(lines[at], m, stackForm)) {
        report.stack.push_back({HexAt(m, 1), HexAt(m, 2), HexAt(m, 3), HexAt(m, 4), m[5]});
        ++at;
    }
    EXPECT_FALSE(report.stack.empty());
    EXPECT_EQ(next(), "");  // the report's closing line feed
    return report;
}

std::vector<Report> ParseReports(const std::string& describe) {
    std::vector<std::string> lines = SplitCrLf(describe);
    std::vector<Report> reports;
    std::size_t at = 0;
    while (at < lines.size() && !testing::Test::HasFailure())
        reports.push_back(ParseReport(lines, at));
    return reports;
}

std::string Hex8(DWORD value) {
    char text[16];
    wsprintfA(text, "%08X", value);
    return text;
}

// Runs the child in one mode and returns the report lines it added to the log.
class KxCrashTest : public testing::Test {
protected:
    std::vector<LogLine> CrashChild(const std::string& mode, long expectedExit) {
        std::wstring log = GetLogFilePath().Str();
        std::size_t before = ReadBytes(log).size();
        EXPECT_EQ(RunChild(mode), expectedExit) << mode;
        return ParseLogLines(ReadBytes(log).substr(before));
    }

    // The access violation in the child's own code: section 01 of the child,
    // with the call stack going on into the child's WinMain.
    void ExpectOwnAccessViolation(const Report& report, const std::string& subject) {
        ImageLayout layout = ChildLayout();
        std::string child = Narrow(ChildPath());
        EXPECT_EQ(report.codeLine, "Exception code: C0000005 ACCESS_VIOLATION");
        ASSERT_GE(report.faultAddress, layout.textStart);
        ASSERT_LT(report.faultAddress, layout.textStart + layout.textSize);
        EXPECT_EQ(report.section, 1u);
        EXPECT_EQ(report.offset, report.faultAddress - layout.textStart);
        EXPECT_EQ(report.module, child);
        EXPECT_EQ(subject, Hex8(report.offset));
        EXPECT_EQ(report.eip, report.faultAddress);

        ASSERT_GE(report.stack.size(), 2u);
        const StackLine& top = report.stack[0];
        EXPECT_EQ(top.code, report.faultAddress);
        EXPECT_EQ(top.frame, report.ebp);
        EXPECT_EQ(top.section, 1u);
        EXPECT_EQ(top.offset, report.offset);
        EXPECT_EQ(top.module, child);
        const StackLine& caller = report.stack[1];  // WinMain
        EXPECT_EQ(caller.section, 1u);
        EXPECT_EQ(caller.offset, caller.code - layout.textStart);
        EXPECT_EQ(caller.module, child);
        for (std::size_t i = 1; i < report.stack.size(); ++i)
            EXPECT_GT(report.stack[i].frame, report.stack[i - 1].frame);
    }
};

TEST_F(KxCrashTest, AccessViolationInOwnCode) {
    std::vector<LogLine> lines =
        CrashChild("access", static_cast<long>(EXCEPTION_ACCESS_VIOLATION));
    ASSERT_EQ(lines.size(), 1u);
    std::vector<Report> reports = ParseReports(lines[0].describe);
    ASSERT_EQ(reports.size(), 1u);
    ExpectOwnAccessViolation(reports[0], lines[0].subject);
}

// The first exception has no name in the table and is resumed by the filter
// installed before the reporter (so the reporter returned that filter's
// answer); the second log line holds both reports.
TEST_F(KxCrashTest, TwoReportsInOneProcess) {
    std::vector<LogLine> lines = CrashChild("twice", static_cast<long>(EXCEPTION_ACCESS_VIOLATION));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].describe.compare(0, lines[0].describe.size(), lines[0].describe), 0);

    std::vector<Report> first = ParseReports(lines[0].describe);
    std::vector<Report> both = ParseReports(lines[1].describe);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(both.size(), 2u);
    std::string name = Narrow(GetExceptionName(kResumedCode));
    EXPECT_EQ(first[0].codeLine, "Exception code: E06D7363 " + name);
    EXPECT_EQ(lines[0].subject, Hex8(first[0].offset));
    EXPECT_NE(first[0].module, Narrow(ChildPath()));  // raised inside the system
    ExpectOwnAccessViolation(both[1], lines[1].subject);
}

// Two threads fail at once: the second waits for the first report to be
// logged and chained, and its line holds both reports whole.
TEST_F(KxCrashTest, ReportsOfTwoThreadsAreSerialised) {
    std::vector<LogLine> lines = CrashChild("threads", 0);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].describe.compare(0, lines[0].describe.size(), lines[0].describe), 0);
    EXPECT_EQ(ParseReports(lines[0].describe).size(), 1u);
    std::vector<Report> both = ParseReports(lines[1].describe);
    ASSERT_EQ(both.size(), 2u);
    for (const Report& report : both)
        EXPECT_EQ(report.codeLine.substr(0, 25), "Exception code: E06D7363 ");
}

// The filter that the reporter chains to faults while the reporter holds its
// mutex: the child ends, and the report being built stays whole.
TEST_F(KxCrashTest, FaultInTheChainedFilterNeitherHangsNorCorrupts) {
    std::vector<LogLine> lines =
        CrashChild("nested", static_cast<long>(EXCEPTION_ACCESS_VIOLATION));
    ASSERT_EQ(lines.size(), 1u);
    std::vector<Report> reports = ParseReports(lines[0].describe);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].codeLine.substr(0, 25), "Exception code: E0000001 ");
}

}  // namespace
