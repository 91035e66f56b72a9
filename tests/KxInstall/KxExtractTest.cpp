/*
 * Extracts fixture archives into fresh folders and compares three results: the progress reports,
 * the outcome record and the files on disk. Most tests go through Extract, which gathers the
 * reports and notes how many had come when the outcome callback ran. An archive that opens gives
 * one report per entry, failed ones included, and a closing one, so report counts are the entry
 * count plus one.
 */
#include "KxInstall/KxExtract.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#include "kit/base/ScopedHandle.h"
#include "support/Files.h"
#include "support/Fixtures.h"

namespace {

using Reports = std::vector<std::pair<int, int>>;

struct Extraction {
    Reports reports;
    KxExtractOutcome outcome;
    // Stays -1 if the outcome callback never runs, which tells that apart from an outcome before
    // the first report.
    int reportsBeforeOutcome = -1;
};

Extraction Extract(const wchar_t* archive, const std::wstring& dest) {
    Extraction run;
    run.outcome = ExtractZipWithProgress(
        FixtureArchive(archive).c_str(), dest.c_str(),
        [&run](int done, int total) { run.reports.emplace_back(done, total); }, nullptr,
        [&run](const KxExtractOutcome&) {
            run.reportsBeforeOutcome = static_cast<int>(run.reports.size());
        });
    return run;
}

}  // namespace

TEST(KxExtract, ReportsEachIndexThenTheCountTwiceWithTheOutcomeJustBefore) {
    const std::wstring dest = FreshFolder(L"extract_three");
    const Extraction run = Extract(L"three.zip", dest);
    EXPECT_EQ(run.reports, (Reports{{0, 3}, {1, 3}, {2, 3}, {3, 3}}));
    // Three reports came before the outcome, so it arrives between {2, 3} and the closing {3, 3}.
    EXPECT_EQ(run.reportsBeforeOutcome, 3);
    EXPECT_TRUE(run.outcome.archiveOpened);
    EXPECT_EQ(run.outcome.entryCount, 3);
    EXPECT_EQ(run.outcome.failedEntries, 0);
    EXPECT_EQ(ReadBytes(dest + L"\\x3.txt"), "xxx");
}

TEST(KxExtract, AnArchiveThatDoesNotOpenGivesOneReportAndCreatesNothing) {
    for (const wchar_t* archive : {L"missing.zip", L"truncated.zip", L"empty.zip"}) {
        // The last folder of this path is not created here, so finding it later would mean the
        // extraction made it.
        const std::wstring dest = FreshFolder(L"extract_none") + L"\\" + archive;
        const Extraction run = Extract(archive, dest);
        EXPECT_EQ(run.reports, (Reports{{0, 0}})) << archive;
        EXPECT_FALSE(run.outcome.archiveOpened) << archive;
        // Here the outcome comes before the only report.
        EXPECT_EQ(run.reportsBeforeOutcome, 0);
        EXPECT_FALSE(Exists(dest)) << archive;
    }
}

TEST(KxExtract, AnEmptyCallbackStillExtractsEverything) {
    const std::wstring dest = FreshFolder(L"extract_quiet");
    const KxExtractOutcome outcome = ExtractZipWithProgress(FixtureArchive(L"basic.zip").c_str(),
                                                            dest.c_str(), nullptr, nullptr);
    EXPECT_EQ(outcome.failedEntries, 0);
    EXPECT_EQ(ReadBytes(dest + L"\\dir\\sub\\f.txt").size(), 1200u);
    EXPECT_EQ(ReadBytes(dest + L"\\中文\\文件.txt"), "安装");
    EXPECT_TRUE(Exists(dest + L"\\empty"));
}

TEST(KxExtract, EntryTimesReachTheFiles) {
    const std::wstring dest = FreshFolder(L"extract_times");
    Extract(L"basic.zip", dest);
    WIN32_FILE_ATTRIBUTE_DATA stamped, plain;
    ASSERT_TRUE(
        GetFileAttributesExW((dest + L"\\ut.txt").c_str(), GetFileExInfoStandard, &stamped));
    ASSERT_TRUE(GetFileAttributesExW((dest + L"\\a.txt").c_str(), GetFileExInfoStandard, &plain));
    // FILETIME counts 100 ns ticks from 1601. The first number is 1970-01-01 in those ticks, and
    // 1,600,000,000 Unix seconds are added at 10,000,000 ticks each.
    EXPECT_EQ(Ticks(stamped.ftLastWriteTime), 116444736000000000ull + 1600000000ull * 10000000ull);
    EXPECT_EQ(Ticks(plain.ftLastWriteTime), FixtureDosTimeUtc());
    EXPECT_EQ(Ticks(plain.ftCreationTime), FixtureDosTimeUtc());
}

TEST(KxExtract, ReducedNamesStayInsideTheFolder) {
    const std::wstring root = FreshFolder(L"extract_reduce");
    // Two levels below root, so a name that climbed one level would land in "inner" and one that
    // climbed two in root; both places are checked at the end.
    const std::wstring dest = root + L"\\inner\\dest";
    std::filesystem::create_directories(dest);
    const Extraction run = Extract(L"reduction.zip", dest);
    struct Case {
        const wchar_t* path;
        const char* content;
    };
    // The expected content spells an unreduced path, which shows which entry was written to each
    // reduced name.
    const Case cases[] = {
        {L"a\\b.txt", "C:\\a\\b.txt"}, {L"x\\y", "/x/y"},           {L"b.txt", "a/../b.txt"},
        {L"c.txt", "../../c.txt"},     {L"d.txt", "x/../../d.txt"}, {L"e.txt", "\\e.txt"},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadBytes(dest + L"\\" + c.path), c.content) << c.path;
    // ".." and "a/.." write nothing and count as failed.
    EXPECT_EQ(run.outcome.failedEntries, 2);
    // Eleven entries and the closing report.
    EXPECT_EQ(run.reports.size(), 12u);
    EXPECT_FALSE(Exists(root + L"\\inner\\e.txt"));
    EXPECT_FALSE(Exists(root + L"\\e.txt"));
}

TEST(KxExtract, DeviceNamesColonsAndTrimmedComponentsAreSkipped) {
    const std::wstring root = FreshFolder(L"extract_unsafe");
    const std::wstring dest = root + L"\\dest";
    const Extraction run = Extract(L"unsafe.zip", dest);
    EXPECT_EQ(run.outcome.entryCount, 13);
    EXPECT_EQ(run.reports.size(), 14u);
    for (const wchar_t* name : {L"ok.txt", L"console.txt", L"com10.txt"})
        EXPECT_EQ(ReadBytes(dest + L"\\" + name), "safe") << name;
    // Looked for beside dest, where a name that climbed out would land.
    for (const wchar_t* name : {L"esc1.txt", L"esc2.txt", L"esc3.txt"})
        EXPECT_FALSE(Exists(root + L"\\" + name)) << name;
    // On NTFS a colon separates a file from a named stream, so writing "ab:c.txt" would leave a
    // file "ab", and preparing folders for "x/s:t/u.txt" could leave "x". Neither may appear.
    for (const wchar_t* name : {L"ab", L"x"}) EXPECT_FALSE(Exists(dest + L"\\" + name)) << name;
    // With the three files written above, this accounts for all 13 entries.
    EXPECT_EQ(run.outcome.failedEntries, 10);
}

// Tests run as root, where a read-only file would be replaced all the same;
// a file held open without sharing shows the same skip.
TEST(KxExtract, ExistingFilesAreReplacedButOnesInUseAreLeft) {
    const std::wstring dest = FreshFolder(L"extract_replace");
    {
        // Longer than the new one-byte content, so leftover old bytes would show. Each temporary
        // stream closes at the end of its statement, before the extraction starts.
        std::ofstream(std::filesystem::path(dest + L"\\x1.txt")) << "old content, longer";
        std::ofstream(std::filesystem::path(dest + L"\\x2.txt")) << "kept";
        std::ofstream(std::filesystem::path(dest + L"\\other.txt")) << "untouched";
    }
    // Share mode 0 makes any other open of the file fail until the handle is closed.
    CScopedHandle inUse(CreateFileW((dest + L"\\x2.txt").c_str(), GENERIC_READ, 0, nullptr,
                                    OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(inUse.IsValid());
    const Extraction run = Extract(L"three.zip", dest);
    // Closed before the checks, because ReadBytes could not open x2.txt either.
    inUse.Reset();
    EXPECT_EQ(ReadBytes(dest + L"\\x1.txt"), "x");
    EXPECT_EQ(ReadBytes(dest + L"\\x2.txt"), "kept");
    EXPECT_EQ(ReadBytes(dest + L"\\x3.txt"), "xxx");
    EXPECT_EQ(ReadBytes(dest + L"\\other.txt"), "untouched");
    EXPECT_EQ(run.outcome.failedEntries, 1);
    // The skipped entry is still reported: three indexes and the closing report.
    EXPECT_EQ(run.reports.size(), 4u);
}

TEST(KxExtract, DamagedEntriesFailAloneAndLeaveWhatWasWritten) {
    const std::wstring dest = FreshFolder(L"extract_damaged");
    const Extraction run = Extract(L"damaged.zip", dest);
    // Six reports mean five entries, so one succeeds and the rest fail without stopping the run.
    EXPECT_EQ(run.outcome.failedEntries, 4);
    EXPECT_EQ(run.reports.size(), 6u);
    EXPECT_EQ(ReadBytes(dest + L"\\good.txt"), "good\n");
    // The target is created even though the entry fails, and it stays behind empty.
    EXPECT_TRUE(Exists(dest + L"\\encrypted.txt"));
    EXPECT_EQ(ReadBytes(dest + L"\\encrypted.txt"), "") << "never decoded";
    EXPECT_EQ(ReadBytes(dest + L"\\bzip2.txt"), "") << "never copied out raw";
    // Times are set only on a complete, checked write.
    WIN32_FILE_ATTRIBUTE_DATA data;
    ASSERT_TRUE(
        GetFileAttributesExW((dest + L"\\short.txt").c_str(), GetFileExInfoStandard, &data));
    EXPECT_NE(Ticks(data.ftLastWriteTime), FixtureDosTimeUtc());
}

TEST(KxExtract, EntriesWhoseTargetIsTooLongAreSkipped) {
    // The long entry's name has 195 characters; the limit is 259 in all.
    std::wstring dest = FreshFolder(L"extract_long");
    // Sizes the folder name so that the long entry's full path is exactly 259 characters, the most
    // MAX_PATH allows before its terminator. The two 1s are the separators: a 40-character dest
    // gets 22 letters, and 40 + 1 + 22 + 1 + 195 = 259.
    dest += L"\\" + std::wstring(259 - dest.size() - 1 - 195 - 1, L'd');
    const Extraction fits = Extract(L"long.zip", dest);
    EXPECT_EQ(fits.outcome.failedEntries, 1) << "only the 300-byte stored name";
    // One more letter makes the path 260 characters, so the 195-character name now fails as well.
    dest += L"e";
    const Extraction longer = Extract(L"long.zip", dest);
    EXPECT_EQ(longer.outcome.failedEntries, 2);
    // A short name still fits in the longer folder, so the skipped entries do not stop it.
    EXPECT_EQ(ReadBytes(dest + L"\\short.txt"), "short");
}
