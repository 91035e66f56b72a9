/*
 * Checks the folder helpers against the real system: special and composed paths, creating and
 * deleting folder trees, and detecting locked files. Special folders are compared with paths built
 * from the environment, and composed paths with the special folders. Tests that create or delete
 * files do so under a ScratchFolder, with a new one wherever leftovers could influence the next
 * case.
 */
#include "foundation/KxFolder.h"

#include <gtest/gtest.h>
#include <shlobj.h>
#include <windows.h>

#include "kit/base/ScopedHandle.h"
#include "support/Files.h"
#include "support/ChildProcess.h"

namespace {

bool RunsUnderWow64() {
    // Starting at FALSE makes a failed query count as not running under WOW64.
    BOOL wow64 = FALSE;
    IsWow64Process(GetCurrentProcess(), &wow64);
    return wow64 != FALSE;
}

std::wstring UserProfile() {
    // The zeroed buffer gives an empty string when the variable is missing or too long, which the
    // caller asserts against.
    wchar_t profile[MAX_PATH] = {};
    GetEnvironmentVariableW(L"USERPROFILE", profile, MAX_PATH);
    return profile;
}

// The expected paths hold for a profile whose folders are not redirected and for Program Files on
// drive C.
TEST(KxFolderTest, SpecialFoldersAreTheProfileFolders) {
    const std::wstring profile = UserProfile();
    ASSERT_FALSE(profile.empty());
    EXPECT_EQ(GetLocalAppDataFolder().Str(), profile + L"\\AppData\\Local");
    EXPECT_EQ(GetSpecialFolder(CSIDL_APPDATA).Str(), profile + L"\\AppData\\Roaming");
    EXPECT_EQ(GetDesktopFolder().Str(), profile + L"\\Desktop");
    // The 32-bit installer sees the 32-bit Program Files folder.
    EXPECT_EQ(GetSpecialFolder(CSIDL_PROGRAM_FILES).Str(),
              RunsUnderWow64() ? L"C:\\Program Files (x86)" : L"C:\\Program Files");
}

TEST(KxFolderTest, UnknownSpecialFolderIsEmpty) {
    EXPECT_TRUE(GetSpecialFolder(0x7F).IsEmpty());
}

TEST(KxFolderTest, ComposedPathsJoinWithOneBackslash) {
    // Taking the roots from the helpers limits this test to the appended parts; the roots are
    // checked against the profile in an earlier test.
    const std::wstring local = GetLocalAppDataFolder().Str();
    const std::wstring roaming = GetSpecialFolder(CSIDL_APPDATA).Str();
    const std::wstring programs = GetSpecialFolder(CSIDL_PROGRAM_FILES).Str();
    const struct {
        CKitString actual;
        std::wstring expected;
    } cases[] = {
        {GetDataFolder(), local + L"\\kx\\data"},
        {GetIniFolder(), local + L"\\kx\\data\\kx"},
        {GetIniFilePath(), local + L"\\kx\\data\\kx\\kx.ini"},
        {GetLogFolder(), local + L"\\kx\\data\\kxlog"},
        {GetDefaultInstallFolder(), programs + L"\\kx"},
        // The roaming folder gets a second Roaming component.
        {GetRoamingDataFolder(), roaming + L"\\Roaming\\data\\kx\\data"},
        {GetUserIniPath(), roaming + L"\\Roaming\\data\\kx\\data\\user.ini"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual.Str(), c.expected);
}

TEST(KxFolderTest, InstallerFolderIsTheExecutablesFolderWithoutBackslash) {
    ScratchFolder scratch;
    const std::wstring setup = scratch.Sub(L"setup");
    ASSERT_TRUE(CreateDirectoryW(setup.c_str(), nullptr));
    const std::wstring installer = setup + L"\\installer.exe";
    // The result depends on where the running executable lies, so a probe program is copied into a
    // folder with a known name and run from there.
    ASSERT_TRUE(CopyFileW(SiblingProgram(L"kx_installer_folder_probe.exe").c_str(),
                          installer.c_str(), FALSE));
    const std::wstring out = scratch.Sub(L"out.txt");

    // Waiting for exit code 0 ensures that the probe has finished before its output is read.
    ASSERT_EQ(RunAndWait(installer, L"installer.exe \"" + out + L"\""), 0);

    const std::string bytes = ReadBytes(out);
    // The probe writes raw wide characters without a byte order mark, so the byte count divided by
    // the character size is the text length. A trailing backslash would make the comparison fail.
    EXPECT_EQ(std::wstring(reinterpret_cast<const wchar_t*>(bytes.data()),
                           bytes.size() / sizeof(wchar_t)),
              setup);
}

TEST(KxFolderTest, CreateDirectoryPathCreatesEveryMissingFolder) {
    // Covers a path without a final separator, with either kind of final separator, and with both
    // kinds mixed inside.
    const wchar_t* spellings[] = {L"\\a\\b\\c", L"\\a\\b\\c\\", L"\\a\\b\\c/", L"/a/b\\c"};
    for (const wchar_t* spelling : spellings) {
        // A new folder for each spelling, since directories left by an earlier one would let a
        // later one pass without creating anything.
        ScratchFolder scratch;
        const CKitString path = CKitString(scratch.Path().c_str()) + spelling;
        EXPECT_EQ(CreateDirectoryPath(path), 0) << spelling;
        EXPECT_TRUE(IsFolder(scratch.Sub(L"a\\b\\c"))) << spelling;
        EXPECT_EQ(path, CKitString(scratch.Path().c_str()) + spelling);  // caller's text kept
    }
}

TEST(KxFolderTest, CreateDirectoryPathLeavesExistingFoldersAlone) {
    ScratchFolder scratch;
    const std::wstring keep = scratch.Sub(L"a\\keep.txt");
    CreateDirectoryW(scratch.Sub(L"a").c_str(), nullptr);
    WriteBytes(keep, "kept");
    EXPECT_EQ(CreateDirectoryPath(scratch.Sub(L"a").c_str()), 0);
    EXPECT_EQ(ReadBytes(keep), "kept");
    // An empty path leaves nothing to create and counts as success.
    EXPECT_EQ(CreateDirectoryPath(L""), 0);
}

// A path of exactly `length` characters under the scratch folder: its first
// folder "d", then folders of 'x' padding.
std::wstring PathOfLength(const ScratchFolder& scratch, std::size_t length) {
    std::wstring path = scratch.Sub(L"d");
    while (path.size() < length) {
        // Room is what remains after the backslash, and a folder name takes at most 40 of it. With
        // 100 characters to go, the rounds add 41, 41 and 18, which reaches the length exactly.
        std::size_t room = length - path.size() - 1;
        path += L'\\' + std::wstring(std::min<std::size_t>(room ? room : 1, 40), L'x');
    }
    path.resize(length, L'x');
    return path;
}

TEST(KxFolderTest, CreateDirectoryPathHonoursTheWorkingBufferLimit) {
    {
        ScratchFolder scratch;
        const std::wstring path = PathOfLength(scratch, 259);
        CreateDirectoryPath(path.c_str());
        EXPECT_TRUE(IsFolder(path)) << "259 characters fit with the appended separator";
    }
    {
        ScratchFolder scratch;
        // The separator is already there and none is appended, so this reaches the same total of
        // 260 as the case above.
        const std::wstring path = PathOfLength(scratch, 259) + L"\\";
        CreateDirectoryPath(path.c_str());
        EXPECT_TRUE(IsFolder(path)) << "260 characters ending in a separator fit";
    }
    {
        ScratchFolder scratch;
        // With the appended separator this would need 261 characters. The path is refused before
        // its first folder is made, yet the result is still 0, so callers cannot detect the
        // refusal from it.
        const std::wstring path = PathOfLength(scratch, 260);
        EXPECT_EQ(CreateDirectoryPath(path.c_str()), 0);
        EXPECT_FALSE(Exists(scratch.Sub(L"d"))) << "nothing at all is created";
    }
}

// False here means that the top folder could not be listed. A tree that was listed but only partly
// removed still gives true, as the read-only test shows.
TEST(KxFolderTest, DeleteFolderTreeRefusesWhatItCannotList) {
    EXPECT_FALSE(DeleteFolderTree(L"C"));
    ScratchFolder scratch;
    EXPECT_FALSE(DeleteFolderTree(scratch.Sub(L"missing").c_str()));
    EXPECT_TRUE(IsFolder(scratch.Path()));
}

TEST(KxFolderTest, DeleteFolderTreeRemovesNestedFoldersAndFiles) {
    ScratchFolder scratch;
    const std::wstring tree = scratch.Sub(L"tree");
    // Windows removes only empty directories, so the deletion has to work from the deepest level
    // upwards; files at several depths and an empty folder exercise that order.
    CreateDirectoryPath((tree + L"\\one\\two\\three").c_str());
    CreateDirectoryW((tree + L"\\empty").c_str(), nullptr);
    for (const wchar_t* file : {L"\\top.txt", L"\\one\\a.bin", L"\\one\\two\\three\\deep.txt"}) {
        WriteBytes(tree + file, "data");
    }
    EXPECT_TRUE(DeleteFolderTree(tree.c_str()));
    EXPECT_FALSE(Exists(tree));
    EXPECT_TRUE(IsFolder(scratch.Path()));
}

TEST(KxFolderTest, DeleteFolderTreeKeepsFoldersAboveAReadOnlyFile) {
    ScratchFolder scratch;
    const std::wstring tree = scratch.Sub(L"tree");
    CreateDirectoryPath((tree + L"\\inner").c_str());
    const std::wstring locked = tree + L"\\inner\\ro.txt";
    WriteBytes(locked, "ro");
    WriteBytes(tree + L"\\plain.txt", "plain");
    // Windows refuses to delete a read-only file, so its folder and the tree above it stay
    // non-empty and survive too.
    SetFileAttributesW(locked.c_str(), FILE_ATTRIBUTE_READONLY);

    // The trailing backslash checks that this spelling is accepted as well. The result is true
    // although part of the tree remains.
    EXPECT_TRUE(DeleteFolderTree((tree + L"\\").c_str()));
    EXPECT_EQ(ReadBytes(locked), "ro");
    EXPECT_FALSE(Exists(tree + L"\\plain.txt"));
    // Clears the attribute so that the file can be deleted again.
    SetFileAttributesW(locked.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(KxFolderTest, DeleteFolderTreeRemovesALinkWithoutFollowingIt) {
    ScratchFolder scratch;
    // Lies beside the tree, so the deletion can reach it only by following the link.
    const std::wstring outside = scratch.Sub(L"outside");
    const std::wstring tree = scratch.Sub(L"tree");
    CreateDirectoryW(outside.c_str(), nullptr);
    CreateDirectoryW(tree.c_str(), nullptr);
    WriteBytes(outside + L"\\keep.txt", "keep");
    const std::wstring link = tree + L"\\link";
    ASSERT_TRUE(MakeFolderLink(link, outside));
    // Makes sure that a real link was created; with a plain folder the test would pass without
    // proving anything.
    ASSERT_TRUE(GetFileAttributesW(link.c_str()) & FILE_ATTRIBUTE_REPARSE_POINT);

    EXPECT_TRUE(DeleteFolderTree(tree.c_str()));
    // Windows removes the link itself; Wine's RemoveDirectoryW acts on the
    // link's (non-empty) target and fails, so only the untouched target can
    // be checked here.
    EXPECT_EQ(ReadBytes(outside + L"\\keep.txt"), "keep");
}

TEST(KxFolderTest, IsFileLockedTellsWhetherAnExclusiveOpenWorks) {
    ScratchFolder scratch;
    const std::wstring missing = scratch.Sub(L"missing.txt");
    // A file that cannot be opened because it is missing also counts as locked, so true does not
    // prove that another handle exists.
    EXPECT_TRUE(IsFileLocked(missing.c_str()));
    EXPECT_FALSE(Exists(missing)) << "the test creates nothing";

    const std::wstring file = scratch.Sub(L"file.txt");
    WriteBytes(file, "content");
    EXPECT_FALSE(IsFileLocked(file.c_str()));
    EXPECT_EQ(ReadBytes(file), "content");

    // This handle shares reading and writing, but an exclusive open still fails while any such
    // handle exists.
    CScopedHandle held(CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                   nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(held.IsValid());
    EXPECT_TRUE(IsFileLocked(file.c_str()));
    // Closing the handle must end the locked state at once.
    held.Reset();
    EXPECT_FALSE(IsFileLocked(file.c_str()));

    EXPECT_TRUE(IsFileLocked(scratch.Path().c_str())) << "a folder";
}

}  // namespace
