/*
 * Opens prepared archives from disk or memory and checks what the reader reports, finds, decodes
 * and writes out. Entries are addressed by zero-based index; FindEntry turns a name into that
 * index, or -1, and the extract calls take it from there. Expected values depend on the order,
 * names and sizes inside the fixture archives, so a rebuilt fixture has to keep them. Tests that
 * write to disk call SetBaseFolder before ExtractToFile.
 */
#include "kit/zip/ZipArchive.h"

#include <gtest/gtest.h>

#include "kit/base/ScopedHandle.h"
#include "support/Files.h"
#include "support/Fixtures.h"

TEST(ZipArchiveRecords, EntriesGiveNamesKindsAttributesByHostAndSizes) {
    CZipArchive zip;
    ASSERT_TRUE(zip.OpenFile(FixtureArchive(L"basic.zip").c_str()));
    ASSERT_EQ(zip.GetEntryCount(), 7);

    struct Case {
        int index;
        const wchar_t* name;
        bool folder;
        DWORD attributes;
        int method;
    };
    // Method 0 is stored and 8 is deflated. A folder's name ends in a slash and its attributes
    // include the directory bit. Entry 4 is left to the timestamp test.
    const Case cases[] = {
        {0, L"a.txt", false, FILE_ATTRIBUTE_ARCHIVE, 0},
        {1, L"dir/sub/f.txt", false, FILE_ATTRIBUTE_ARCHIVE, 8},
        {2, L"中文/文件.txt", false, FILE_ATTRIBUTE_ARCHIVE, 8},
        {3, L"empty/", true, FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_DIRECTORY, 0},
        {5, L"dos_ro_hidden.txt", false,
         FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE, 8},
        {6, L"unix_ro.txt", false, FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE, 8},
    };
    // Out of order on purpose: going back restarts the walk.
    for (const Case& c : cases) {
        ZipEntry entry;
        ASSERT_TRUE(zip.GetEntry(c.index, entry)) << c.index;
        EXPECT_EQ(entry.name, c.name);
        EXPECT_EQ(entry.isFolder, c.folder) << c.index;
        EXPECT_EQ(entry.attributes, c.attributes) << c.index;
        EXPECT_EQ(entry.method, c.method) << c.index;
    }
    ZipEntry first;
    // Goes back from entry 6 to entry 0, so a walk that only moves forward would fail here.
    ASSERT_TRUE(zip.GetEntry(0, first));
    EXPECT_EQ(first.size, 6u);
    EXPECT_FALSE(first.encrypted);
    // Seven entries give the indexes 0 to 6, so 7 is the first one past the end.
    EXPECT_FALSE(zip.GetEntry(7, first));
    EXPECT_FALSE(zip.GetEntry(-1, first));
}

TEST(ZipArchiveRecords, DosTimeIsLocalAndExtendedTimestampReplacesEachTime) {
    CZipArchive zip;
    ASSERT_TRUE(zip.OpenFile(FixtureArchive(L"basic.zip").c_str()));
    ZipEntry plain, stamped;
    ASSERT_TRUE(zip.GetEntry(0, plain));
    ASSERT_TRUE(zip.GetEntry(4, stamped));
    // The DOS field holds a single time, which has to serve for all three.
    EXPECT_EQ(Ticks(plain.lastWriteTime), FixtureDosTimeUtc());
    EXPECT_EQ(Ticks(plain.lastAccessTime), FixtureDosTimeUtc());
    EXPECT_EQ(Ticks(plain.creationTime), FixtureDosTimeUtc());
    // The three stamps differ from each other, so a mix-up of write, access and creation time
    // would show.
    EXPECT_EQ(Ticks(stamped.lastWriteTime), Ticks(FileTimeFromUnixSeconds(1600000000)));
    EXPECT_EQ(Ticks(stamped.lastAccessTime), Ticks(FileTimeFromUnixSeconds(1600000100)));
    EXPECT_EQ(Ticks(stamped.creationTime), Ticks(FileTimeFromUnixSeconds(1500000000)));
}

TEST(ZipArchiveRecords, LocalTimeFollowsTheTimeZone) {
    // The test runs with TZ=Asia/Shanghai (UTC+8, no daylight saving).
    SYSTEMTIME utc;
    FILETIME time;
    const ULONGLONG ticks = FixtureDosTimeUtc();
    // FILETIME splits the 64-bit tick count into a low and a high 32-bit half.
    time.dwLowDateTime = static_cast<DWORD>(ticks);
    time.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
    ASSERT_TRUE(FileTimeToSystemTime(&time, &utc));
    // At UTC+8, 4 o'clock UTC is noon local time.
    EXPECT_EQ(utc.wHour, 4);
}

TEST(ZipArchiveRecords, UnixSecondsConvertToFileTime) {
    // FILETIME counts 100 ns ticks from 1601, and this is the count at the start of 1970. One
    // second is 10000000 ticks, so -1 has to land just before it and not wrap to a huge unsigned
    // value.
    EXPECT_EQ(Ticks(FileTimeFromUnixSeconds(0)), 116444736000000000ull);
    EXPECT_EQ(Ticks(FileTimeFromUnixSeconds(-1)), 116444736000000000ull - 10000000ull);
}

// minizip takes an end record at offset 0 for a missing one, so an archive
// with no entries does not open either.
TEST(ZipArchiveOpen, ArchivesThatCannotBeReadGiveNoHandle) {
    for (const wchar_t* name : {L"missing.zip", L"truncated.zip", L"empty.zip"}) {
        CZipArchive zip;
        EXPECT_FALSE(zip.OpenFile(FixtureArchive(name).c_str())) << name;
        // After a failed open, the other calls still have to answer with their own failure values:
        // 0, false or -1.
        EXPECT_EQ(zip.GetEntryCount(), 0);
        ZipEntry entry;
        EXPECT_FALSE(zip.GetEntry(0, entry));
        EXPECT_EQ(zip.FindEntry(L"x1.txt"), -1);
        std::vector<unsigned char> data;
        EXPECT_FALSE(zip.ExtractToMemory(0, data));
    }
}

TEST(ZipArchiveOpen, AnotherReaderMayHoldTheArchive) {
    const std::wstring path = FixtureArchive(L"three.zip");
    // This handle shares reading only, so OpenFile would hit a sharing violation if it asked for
    // write access or refused to share reading.
    const CScopedHandle reader(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                           OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(reader.IsValid());
    CZipArchive zip;
    EXPECT_TRUE(zip.OpenFile(path.c_str()));
    EXPECT_EQ(zip.GetEntryCount(), 3);
    zip.Close();
}

TEST(ZipArchiveLookup, SkinNamesMatchWithBackslashesAndAnyAsciiCase) {
    const std::vector<unsigned char> image = ReadSkinFixture(L"skin.zip");
    CZipArchive zip;
    ASSERT_TRUE(zip.OpenMemory(image.data(), image.size()));
    const int index = zip.FindEntry(L"install_and_uninstall\\BTN_INSTALL.PNG");
    ASSERT_EQ(index, 2);
    std::vector<unsigned char> data;
    ASSERT_TRUE(zip.ExtractToMemory(index, data));
    EXPECT_EQ(data, ReadSkinFixture(L"installSkin\\Install_and_uninstall\\btn_install.png"));
    EXPECT_EQ(zip.FindEntry(L"kxmainframe.XML"), 0);
    // The whole path has to match; the file name alone does not find an entry in a folder.
    EXPECT_EQ(zip.FindEntry(L"btn_install.png"), -1);
    EXPECT_EQ(zip.FindEntry(L""), -1);
    EXPECT_FALSE(zip.ExtractToMemory(1, data)) << "a folder has no data";
}

TEST(ZipArchiveLookup, NonAsciiNamesMatchThroughUtf8) {
    CZipArchive zip;
    ASSERT_TRUE(zip.OpenFile(FixtureArchive(L"basic.zip").c_str()));
    EXPECT_EQ(zip.FindEntry(L"中文\\文件.txt"), 2);
    std::vector<unsigned char> data;
    ASSERT_TRUE(zip.ExtractToMemory(2, data));
    // Compares bytes, so the narrow literal has to be compiled in the same encoding as the stored
    // text.
    EXPECT_EQ(std::string(data.begin(), data.end()), "安装");
}

// 65535 is the largest value the 16-bit entry count of a zip end record can hold, so the walk has
// no spare value to rely on as an end mark.
TEST(ZipArchiveWalk, AnArchiveOf65535EntriesEndsAtItsCount) {
    CZipArchive zip;
    ASSERT_TRUE(zip.OpenFile(FixtureArchive(L"many.zip").c_str()));
    ASSERT_EQ(zip.GetEntryCount(), 65535);
    ZipEntry entry;
    // Rising order avoids the restart that a step backwards causes, which matters with this many
    // entries.
    for (int i = 0; i < 65535; ++i) {
        ASSERT_TRUE(zip.GetEntry(i, entry)) << i;
    }
    // Each entry is named after its index, so the last name proves that the walk did not slip.
    EXPECT_EQ(entry.name, L"65534");
    EXPECT_FALSE(zip.GetEntry(65535, entry));
}

TEST(ZipArchiveData, OnlySoundStoredOrDeflatedEntriesDecode) {
    CZipArchive zip;
    ASSERT_TRUE(zip.OpenFile(FixtureArchive(L"damaged.zip").c_str()));
    struct Case {
        const wchar_t* name;
        bool decodes;
    };
    const Case cases[] = {
        {L"encrypted.txt", false},  // no password: the ciphertext is not data
        {L"bzip2.txt", false},      // method 12 would come out raw
        {L"crc.txt", false},       {L"short.txt", false},  // stream ends before the declared size
        {L"good.txt", true},
    };
    for (const Case& c : cases) {
        const int index = zip.FindEntry(c.name);
        // Damaged entries are still listed and found; only decoding them may fail.
        ASSERT_GE(index, 0) << c.name;
        std::vector<unsigned char> data;
        EXPECT_EQ(zip.ExtractToMemory(index, data), c.decodes) << c.name;
        // A failed decode has to leave the buffer empty, not holding the bytes produced before the
        // error.
        EXPECT_EQ(data.empty(), !c.decodes) << c.name;
    }
}

TEST(ZipArchiveData, APasswordLeavesPlainEntriesAlone) {
    CZipArchive zip;
    ASSERT_TRUE(zip.OpenFile(FixtureArchive(L"damaged.zip").c_str(), "secret"));
    std::vector<unsigned char> data;
    // The password applies to the whole archive, but this entry is not encrypted and must not be
    // run through decryption.
    EXPECT_TRUE(zip.ExtractToMemory(zip.FindEntry(L"good.txt"), data));
    EXPECT_FALSE(data.empty());
}

TEST(ZipArchiveData, StoredNamesLongerThan259BytesAreRefused) {
    CZipArchive zip;
    ASSERT_TRUE(zip.OpenFile(FixtureArchive(L"long.zip").c_str()));
    ZipEntry entry;
    // The refusal concerns single entries: entry 1 is readable in the same archive where entry 2
    // is not.
    EXPECT_TRUE(zip.GetEntry(1, entry));
    EXPECT_FALSE(zip.GetEntry(2, entry));
}

TEST(ZipArchiveFiles, ExtractionWritesFoldersDataTimesAndAttributes) {
    // The out folder does not exist yet, so extraction has to create it.
    const std::wstring base = FreshFolder(L"zip_files") + L"\\out";
    CZipArchive zip;
    ASSERT_TRUE(zip.OpenFile(FixtureArchive(L"basic.zip").c_str()));
    zip.SetBaseFolder(base.c_str());
    // The base folder is handed back with a closing backslash even when it was set without one.
    EXPECT_EQ(zip.GetBaseFolder(), (base + L"\\").c_str());
    for (int i = 0; i < zip.GetEntryCount(); ++i) {
        ZipEntry entry;
        ASSERT_TRUE(zip.GetEntry(i, entry));
        // Folder entries count as a success too, and names with forward slashes end up under
        // ordinary backslash paths.
        EXPECT_TRUE(zip.ExtractToFile(i, entry.name)) << i;
    }
    EXPECT_EQ(ReadBytes(base + L"\\dir\\sub\\f.txt").size(), 1200u);
    EXPECT_EQ(ReadBytes(base + L"\\中文\\文件.txt"), "安装");
    EXPECT_TRUE(GetFileAttributesW((base + L"\\empty").c_str()) & FILE_ATTRIBUTE_DIRECTORY);

    const DWORD dos = GetFileAttributesW((base + L"\\dos_ro_hidden.txt").c_str());
    EXPECT_TRUE(dos & FILE_ATTRIBUTE_READONLY);
    EXPECT_TRUE(dos & FILE_ATTRIBUTE_HIDDEN);
    EXPECT_TRUE(GetFileAttributesW((base + L"\\unix_ro.txt").c_str()) & FILE_ATTRIBUTE_READONLY);
    // The read-only flag belongs to single entries and must not spill over to others.
    EXPECT_FALSE(GetFileAttributesW((base + L"\\a.txt").c_str()) & FILE_ATTRIBUTE_READONLY);

    WIN32_FILE_ATTRIBUTE_DATA data;
    ASSERT_TRUE(GetFileAttributesExW((base + L"\\ut.txt").c_str(), GetFileExInfoStandard, &data));
    // An extended timestamp decides the file's time where the entry has one; a.txt below falls
    // back to the DOS time.
    EXPECT_EQ(Ticks(data.ftLastWriteTime), Ticks(FileTimeFromUnixSeconds(1600000000)));
    ASSERT_TRUE(GetFileAttributesExW((base + L"\\a.txt").c_str(), GetFileExInfoStandard, &data));
    EXPECT_EQ(Ticks(data.ftLastWriteTime), FixtureDosTimeUtc());
}

TEST(ZipArchiveFiles, BaseFolderIsMadeOneLevelDeepOnly) {
    const std::wstring root = FreshFolder(L"zip_base");
    CZipArchive zip;
    ASSERT_TRUE(zip.OpenFile(FixtureArchive(L"three.zip").c_str()));
    // Two levels are absent here, so extraction fails, and it must not leave the first level
    // behind. The forward slashes and the closing one are accepted input.
    zip.SetBaseFolder((root + L"/missing/deeper/").c_str());
    EXPECT_FALSE(zip.ExtractToFile(0, L"x1.txt"));
    EXPECT_FALSE(Exists(root + L"\\missing"));
    // Only the last level is absent now, so it gets created.
    zip.SetBaseFolder((root + L"\\made").c_str());
    EXPECT_TRUE(zip.ExtractToFile(0, L"x1.txt"));
    EXPECT_EQ(ReadBytes(root + L"\\made\\x1.txt"), "x");
}

TEST(ZipArchiveFiles, TargetPathsLongerThan259CharactersAreSkipped) {
    const std::wstring root = FreshFolder(L"zip_long");
    CZipArchive zip;
    ASSERT_TRUE(zip.OpenFile(FixtureArchive(L"long.zip").c_str()));
    zip.SetBaseFolder(root.c_str());
    // Fills the path to exactly 259 characters, which with the terminator makes MAX_PATH. With a
    // root of 40 characters the name gets 259 - 40 - 1 = 218, the 1 being the backslash, and one
    // more letter goes over. The subtraction is unsigned, so the root has to be shorter than the
    // limit.
    const std::wstring fits(259 - root.size() - 1, L'f');
    EXPECT_TRUE(zip.ExtractToFile(0, fits.c_str()));
    EXPECT_FALSE(zip.ExtractToFile(0, (fits + L"g").c_str()));
    EXPECT_TRUE(Exists(root + L"\\" + fits));
}
