/*
 * Exercises the log writer through its two outputs, the bytes of ll.log and the text echoed to
 * standard output. SetUp deletes the kx tree under the local application data folder, so each test
 * begins without a log folder and a run discards whatever log was there. A test then writes lines,
 * reads the whole file back and matches it against patterns built from the 21-character stamp. The
 * echo is captured from the fixture's construction on and is taken after the writes.
 */
#include "foundation/KxLog.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <regex>
#include <string>

#include "kit/base/ScopedHandle.h"
#include "support/Files.h"
#include "foundation/KxFolder.h"

namespace {

// Checks the shape only, so month 99 would match; the real time is compared separately in the
// first test.
const char kStamp[] = R"(\[\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\])";

std::string LocalStampNow() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    char stamp[32];
    // Zero padding and the order from year to second make plain string comparison follow time
    // order, which the before and after checks need.
    std::snprintf(stamp, sizeof stamp, "[%04u-%02u-%02u %02u:%02u:%02u]", now.wYear, now.wMonth,
                  now.wDay, now.wHour, now.wMinute, now.wSecond);
    return stamp;
}

class KxLogTest : public testing::Test {
protected:
    void SetUp() override {
        RemoveTree(GetLocalAppDataFolder().Str() + L"\\kx");
        ASSERT_FALSE(Exists(GetLogFolder().Str()));
    }
    std::wstring LogPath() const { return GetLogFolder().Str() + L"\\ll.log"; }
    std::string LogBytes() const { return ReadBytes(LogPath()); }

    // One line as WriteLog writes it, with its stamp and its ends.
    static std::string LinePattern(const std::string& text) {
        // The text enters the regular expression unescaped, so a caller must escape characters
        // such as a dot or a bracket that it means literally.
        return std::string(kStamp) + " - " + text + "\r\n";
    }

    // What the log echoes to the standard output.
    StreamCapture echo_{stdout};
};

TEST_F(KxLogTest, FirstLineCreatesTheFolderChainAndLaterLinesAppend) {
    // Stamps taken on both sides of the call bracket the logged one, so the test passes even when
    // the second changes in between.
    const std::string before = LocalStampNow();
    WriteLog(L"first");
    const std::string after = LocalStampNow();

    ASSERT_TRUE(IsFolder(GetLogFolder().Str()));
    const std::string first = LogBytes();
    ASSERT_TRUE(std::regex_match(first, std::regex(LinePattern("first")))) << first;
    // Local time on a 24-hour clock, taken during the call.
    const std::string stamp = first.substr(0, 21);
    EXPECT_LE(before, stamp);
    EXPECT_GE(after, stamp);

    WriteLog(L"second");
    const std::string both = LogBytes();
    EXPECT_EQ(both.substr(0, first.size()), first);
    EXPECT_TRUE(std::regex_match(both.substr(first.size()), std::regex(LinePattern("second"))));
}

TEST_F(KxLogTest, FileHoldsCodePage936WithoutSignature) {
    WriteLog(L"\u5b89\u88c5\u5931\u8d25");  // 安装失败
    const std::string bytes = LogBytes();
    // Stamp 21, separator 3, four characters of two bytes each, line end 2: 34 bytes. A leading
    // signature would change both this sum and the first byte.
    ASSERT_EQ(bytes.size(), 21u + 3 + 8 + 2);
    EXPECT_EQ(bytes[0], '[');
    EXPECT_EQ(bytes.substr(21), " - \xB0\xB2\xD7\xB0\xCA\xA7\xB0\xDC\r\n");
}

TEST_F(KxLogTest, LineShapes) {
    const struct {
        const wchar_t* text;
        std::string pattern;
    } cases[] = {
        {L"", LinePattern("")},
        {L"one\ntwo", LinePattern("one") + "two\r\n"},  // only the first line has a stamp
        {L"KxReport KXCrashed::KXCrashedFilter boom",
         LinePattern(R"(KxReport KXCrashed::KXCrashedFilter boom)")},
    };
    for (const auto& c : cases) {
        // Removes just the file, so every case matches a log holding its own line alone.
        RemoveTree(LogPath());
        WriteLog(c.text);
        EXPECT_TRUE(std::regex_match(LogBytes(), std::regex(c.pattern))) << LogBytes();
    }
}

TEST_F(KxLogTest, TextEndsAtItsFirstNul) {
    // The length 10 counts three letters, the NUL and the six letters behind it.
    WriteLog(CKitString(L"cut\0hidden", 10));
    EXPECT_TRUE(std::regex_match(LogBytes(), std::regex(LinePattern("cut"))));
}

TEST_F(KxLogTest, ExistingContentIsKept) {
    CreateDirectoryPath(GetLogFolder());
    WriteBytes(LogPath(), "old line\r\n");
    WriteLog(L"new");
    const std::string bytes = LogBytes();
    // Eight letters and blanks plus the line end make 10 bytes; the assertion also guarantees that
    // substr(10) below stays in range.
    ASSERT_EQ(bytes.substr(0, 10), "old line\r\n");
    EXPECT_TRUE(std::regex_match(bytes.substr(10), std::regex(LinePattern("new"))));
}

TEST_F(KxLogTest, OthersMayReadAndWriteTheFileMeanwhile) {
    CreateDirectoryPath(GetLogFolder());
    // This handle has read and write access, so another open succeeds only if its own share mode
    // grants both.
    CScopedHandle other(CreateFileW(LogPath().c_str(), GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, CREATE_NEW, 0,
                                    nullptr));
    ASSERT_TRUE(other.IsValid());
    WriteLog(L"shared");
    other.Reset();
    EXPECT_TRUE(std::regex_match(LogBytes(), std::regex(LinePattern("shared"))));
}

TEST_F(KxLogTest, FileHeldAgainstWritingLosesTheLineButNotTheEcho) {
    CreateDirectoryPath(GetLogFolder());
    WriteBytes(LogPath(), "before\r\n");
    // Sharing for reading alone makes Windows refuse a later open for writing while this handle
    // lives.
    CScopedHandle denier(CreateFileW(LogPath().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                     OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(denier.IsValid());
    WriteLog(L"lost");
    denier.Reset();
    EXPECT_EQ(LogBytes(), "before\r\n");
    EXPECT_NE(echo_.Take().find("] lost\r\n"), std::string::npos);
}

TEST_F(KxLogTest, EchoIsStampBlankTextOnTheWideConsole) {
    WriteLog(L"echoed");
    WriteLog(L"");
    const std::string echo = echo_.Take();
    EXPECT_TRUE(
        std::regex_match(echo, std::regex(std::string(kStamp) + " echoed\r\n" + kStamp + " \r\n")))
        << echo;
}

// The run-time's "C" locale cannot convert Chinese text for the console: that
// echo ends at its first such character, and the next line is echoed whole.
TEST_F(KxLogTest, ConsoleThatCannotShowALineStillShowsTheNext) {
    WriteLog(L"\u5b89\u88c5");
    WriteLog(L"plain");
    const std::string echo = echo_.Take();
    EXPECT_TRUE(std::regex_match(echo, std::regex(std::string(kStamp) + " " + kStamp + " plain\r\n")))
        << echo;
    // Two lines of 26 fixed bytes, 4 bytes for the two Chinese characters and 5 for "plain" make
    // 61.
    EXPECT_EQ(LogBytes().size(), 2 * (21u + 3 + 2) + 4 + 5);  // both lines are in the file
}

TEST_F(KxLogTest, WriteLogFormatLogsTheFormattedText) {
    // The result counts the formatted text without stamp or line end: 8 + 26 letters and two
    // blanks, 36.
    EXPECT_EQ(WriteLogFormat(L"%s %s ", L"KxReport", L"KXCrashed::KXCrashedFilter"), 8 + 26 + 2);
    EXPECT_TRUE(std::regex_match(LogBytes(),
                                 std::regex(LinePattern("KxReport KXCrashed::KXCrashedFilter "))));
    EXPECT_EQ(WriteLogFormat(nullptr), -1);
}

TEST_F(KxLogTest, LogFilePathCreatesTheFolder) {
    // SetUp has made sure that the folder is absent, so finding it afterwards shows that asking
    // for the path created it.
    EXPECT_EQ(GetLogFilePath().Str(), GetLocalAppDataFolder().Str() + L"\\kx\\data\\kxlog\\ll.log");
    EXPECT_TRUE(IsFolder(GetLogFolder().Str()));
    EXPECT_FALSE(Exists(LogPath())) << "the path alone creates no file";
}

}  // namespace
