// The reference tree packed by real archivers (tools/make_vendor_archives.py)
// must come out of the extraction exactly: bytes, folders, read-only, times.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "KxInstall/KxExtract.h"
#include "support/Files.h"
#include "support/Fixtures.h"

namespace {

const ULONGLONG kSecond = 10000000;

struct Node {
    bool folder = false;
    bool readOnly = false;
    ULONGLONG written = 0;
};

// Every file and folder below root, by relative path.
std::map<std::wstring, Node> Scan(const std::wstring& root) {
    std::map<std::wstring, Node> nodes;
    for (const auto& item : std::filesystem::recursive_directory_iterator(root)) {
        WIN32_FILE_ATTRIBUTE_DATA data;
        if (!GetFileAttributesExW(item.path().c_str(), GetFileExInfoStandard, &data)) continue;
        Node node;
        node.folder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        node.readOnly = (data.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
        node.written = Ticks(data.ftLastWriteTime);
        nodes[item.path().wstring().substr(root.size() + 1)] = node;
    }
    return nodes;
}

struct Packer {
    const wchar_t* archive;
    // Where the archive carries an extended timestamp, times are exact;
    // otherwise the DOS time holds them to two seconds.
    bool exactTimes;
    bool readOnly;
    const char* cannotExpress;  // what the archive form cannot carry, for the log
};

const Packer kPackers[] = {
    {L"infozip.zip", true, true, nullptr},
    {L"7zip.zip", false, true,
     "exact times: 7-Zip keeps them in an NTFS extra field, which is not read"},
    {L"bsdtar.zip", true, true, nullptr},
    {L"python.zip", false, true, "exact times: zipfile writes the DOS time only"},
    {L"python_hand.zip", false, true, "exact times: zipfile writes the DOS time only"},
    {L"java.zip", false, false,
     "exact times and read-only: the form writes the DOS time only and no attributes"},
};

std::wstring Vendor(const wchar_t* name) {
    return FixtureArchive(L"vendor\\") + name;
}

std::string Shown(const std::wstring& path) {
    return std::filesystem::path(path).u8string();
}

// One folder per process: a second run in the same prefix meets the first
// run's read-only files, which Wine will not delete.
std::wstring FreshDestination(const std::wstring& name) {
    return FreshFolder(L"vendor\\" + std::to_wstring(GetCurrentProcessId())) + L"\\" + name;
}

}  // namespace

// The packers wrote local time in UTC+8 (TZ=Asia/Shanghai); Wine must read
// the DOS times in the same zone, or every comparison below is off by hours.
TEST(KxVendorArchive, RunsInTheZoneThePackersUsed) {
    TIME_ZONE_INFORMATION zone;
    ASSERT_NE(GetTimeZoneInformation(&zone), TIME_ZONE_ID_INVALID);
    EXPECT_EQ(zone.Bias, -480);
    EXPECT_EQ(zone.DaylightDate.wMonth, 0) << "a zone with daylight saving";
}

TEST(KxVendorArchive, EveryArchiverInstallsTheReferenceTreeExactly) {
    const std::wstring tree = Vendor(L"tree");
    const std::map<std::wstring, Node> expected = Scan(tree);
    ASSERT_EQ(expected.size(), 16u) << "the reference tree is missing";
    ASSERT_TRUE(expected.at(L"readme.txt").readOnly) << "Wine maps mode 0444 to read-only";

    for (const Packer& packer : kPackers) {
        SCOPED_TRACE(Shown(packer.archive));
        if (packer.cannotExpress)
            std::printf("  %ls: not checked: %s\n", packer.archive, packer.cannotExpress);
        const std::wstring dest = FreshDestination(packer.archive);
        const KxExtractOutcome outcome =
            ExtractZipWithProgress(Vendor(packer.archive).c_str(), dest.c_str(), nullptr, nullptr);
        EXPECT_TRUE(outcome.archiveOpened);
        EXPECT_EQ(outcome.failedEntries, 0);

        const std::map<std::wstring, Node> got = Scan(dest);
        for (const auto& [path, want] : expected) {
            const auto found = got.find(path);
            if (found == got.end()) {
                ADD_FAILURE() << "missing: " << Shown(path);
                continue;
            }
            const Node& node = found->second;
            const std::string shown = Shown(path);
            EXPECT_EQ(node.folder, want.folder) << shown;
            if (want.folder) continue;
            EXPECT_EQ(ReadBytes(dest + L"\\" + path), ReadBytes(tree + L"\\" + path))
                << shown;
            if (packer.readOnly) {
                EXPECT_EQ(node.readOnly, want.readOnly) << shown;
            }
            const ULONGLONG apart = node.written > want.written ? node.written - want.written
                                                                : want.written - node.written;
            if (packer.exactTimes) {
                EXPECT_EQ(apart, 0u) << shown;
            } else {
                EXPECT_LT(apart, 2 * kSecond) << shown;
            }
        }
        for (const auto& [path, node] : got) {
            EXPECT_TRUE(expected.count(path)) << "not in the tree: " << Shown(path);
        }
    }
}

// Written by zipfile; past 65,535 entries the count is in the ZIP64 end record.
TEST(KxVendorArchive, AZip64ArchiveOfMoreThan65535EntriesInstallsWhole) {
    const std::wstring dest = FreshDestination(L"zip64");
    const KxExtractOutcome outcome =
        ExtractZipWithProgress(Vendor(L"zip64.zip").c_str(), dest.c_str(), nullptr, nullptr);
    EXPECT_EQ(outcome.entryCount, 70000);
    EXPECT_EQ(outcome.failedEntries, 0);
    int checked = 0;
    for (int i = 0; i < 70000; ++i) {
        wchar_t name[32];
        swprintf(name, 32, L"many\\d%03d\\f%05d.txt", i / 100, i);
        std::string want(name, name + wcslen(name));
        for (char& ch : want)
            if (ch == '\\') ch = '/';
        if (ReadBytes(dest + L"\\" + name) == want) ++checked;
    }
    EXPECT_EQ(checked, 70000);
}
