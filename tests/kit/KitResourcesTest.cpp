// The process-wide resource settings and the sources they read from. The
// settings are global, so the order of the steps inside a test matters.
#include <gtest/gtest.h>

#include <memory>

#include "kit/builder/DialogBuilder.h"
#include "kit/core/ControlUI.h"
#include "kit/core/PaintManagerUI.h"
#include "kit/resources/ZipMemorySource.h"
#include "support/Fixtures.h"

TEST(ResourceSettings, ModuleFolderAndResourceFolderRule) {
    // Holds only while nothing earlier in the process has called SetInstance.
    EXPECT_TRUE(CPaintManagerUI::GetInstancePath().IsEmpty());  // no module instance yet
    CPaintManagerUI::SetInstance(GetModuleHandleW(nullptr));
    wchar_t exe[MAX_PATH];
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    const CKitString folder = CPaintManagerUI::GetInstancePath();
    EXPECT_EQ(folder.GetAt(folder.GetLength() - 1), L'\\');
    // Folder and remainder must add up to the full path, and the remainder may hold no backslash:
    // "C:\a\t.exe" splits into "C:\a\" and "t.exe".
    EXPECT_EQ(folder + CKitString(exe).Mid(folder.GetLength()), CKitString(exe));
    EXPECT_EQ(CKitString(exe).Mid(folder.GetLength()).Find(L'\\'), -1);

    const struct {
        const wchar_t* given;
        const wchar_t* stored;
    } cases[] = {{L"C:\\a\\installSkin", L"C:\\a\\installSkin\\"},
                 {L"C:\\a\\", L"C:\\a\\"},
                 {L"C:/a/", L"C:/a/"},
                 {L"", L""}};
    // A backslash is added only where the path does not end in a separator. An empty path stays
    // empty and does not become the drive's root.
    for (const auto& c : cases) {
        CPaintManagerUI::SetResourcePath(c.given);
        EXPECT_EQ(CPaintManagerUI::GetResourcePath(), c.stored);
    }

    // With no resource module set, the program's own module answers.
    EXPECT_EQ(CPaintManagerUI::GetResourceDll(), GetModuleHandleW(nullptr));
    const HINSTANCE other = GetModuleHandleW(L"kernel32.dll");
    CPaintManagerUI::SetResourceDll(other);
    EXPECT_EQ(CPaintManagerUI::GetResourceDll(), other);
    // Clears the process-wide setting, so kernel32 does not stay the resource module for later
    // tests.
    CPaintManagerUI::SetResourceDll(nullptr);
}

// Walks through the states in an order that cannot be changed: no archive offered, a bad block
// offered, a good archive, then file mode. The first check needs a process in which nobody has set
// the type yet.
TEST(ResourceSettings, FolderServesUntilAnArchiveIsHandedOver) {
    EXPECT_EQ(CPaintManagerUI::GetResourceType(), UILIB_FILE);
    CPaintManagerUI::SetResourceType(UILIB_ZIPRESOURCE);
    CPaintManagerUI::SetResourcePath(SkinFixturePath(L"installSkin").c_str());
    std::vector<unsigned char> bytes;
    // Without an archive the files beside the program serve.
    ASSERT_TRUE(
        CPaintManagerUI::LoadResourceFile(L"Install_and_uninstall\\btn_install.png", bytes));
    EXPECT_EQ(bytes, ReadSkinFixture(L"installSkin\\Install_and_uninstall\\btn_install.png"));
    EXPECT_FALSE(CPaintManagerUI::LoadResourceFile(L"nothing.png", bytes));

    // A block that holds no archive: no archive kept, and no fall-back to the folder.
    static const char garbage[] = "this is not a zip archive";
    // The refused block still ends the folder's service: the file that loaded a moment ago is no
    // longer found.
    EXPECT_FALSE(CPaintManagerUI::SetResourceZip(garbage, sizeof(garbage)));
    EXPECT_FALSE(
        CPaintManagerUI::LoadResourceFile(L"Install_and_uninstall\\btn_install.png", bytes));
    CDialogBuilder builder;
    // The markup comes through the same resource lookup, so it cannot be read either.
    EXPECT_EQ(builder.Create(L"KXMainFrame.xml"), nullptr);

    // The archive in memory serves from now on.
    static const std::vector<unsigned char> archive = ReadSkinFixture(L"skin.zip");
    ASSERT_TRUE(
        CPaintManagerUI::SetResourceZip(archive.data(), static_cast<unsigned>(archive.size())));
    // The name differs from the stored one in case only, and the archive lookup ignores that.
    ASSERT_TRUE(
        CPaintManagerUI::LoadResourceFile(L"install_and_uninstall\\BTN_INSTALL.PNG", bytes));
    EXPECT_EQ(bytes, ReadSkinFixture(L"installSkin\\Install_and_uninstall\\btn_install.png"));
    CPaintManagerUI manager;
    // The manager receives the Window attributes, such as the size checked below. The tree is not
    // attached to it, so the test owns the root.
    std::unique_ptr<CControlUI> root(
        builder.Create(L"KXMainFrame.xml", nullptr, nullptr, &manager));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->FindControlByName(L"installBtn")->GetText(), L">");
    EXPECT_EQ(manager.GetInitSize().cx, 300);

    // In file mode the folder serves even with an archive open.
    CPaintManagerUI::SetResourceType(UILIB_FILE);
    CPaintManagerUI::SetResourcePath(SkinFixturePath(L"").c_str());
    // skin.zip lies beside the skin folder and is read here as an ordinary file.
    ASSERT_TRUE(CPaintManagerUI::LoadResourceFile(L"skin.zip", bytes));
    EXPECT_EQ(bytes, archive);
    // Sets the process-wide type back to the one that was in force before the file mode check.
    CPaintManagerUI::SetResourceType(UILIB_ZIPRESOURCE);
}

// Case is ignored and both slashes are equal, but the whole name has to match: a bare file name
// without its folder, a name one letter short and an empty name are all refused.
TEST(ZipMemorySource, FindsNamesByTheLookupRule) {
    const std::vector<unsigned char> archive = ReadSkinFixture(L"skin.zip");
    CZipMemorySource zip;
    ASSERT_TRUE(zip.Open(archive.data(), archive.size()));
    std::vector<unsigned char> bytes;
    for (const wchar_t* name : {L"install_and_uninstall\\BTN_INSTALL.PNG",
                                L"Install_and_uninstall/btn_install.png", L"kxmainframe.XML"})
        EXPECT_TRUE(zip.ReadFile(name, bytes)) << name;
    for (const wchar_t* name :
         {L"btn_install.png", L"Install_and_uninstall\\btn_install.pn", L"", L"安装01.png"})
        EXPECT_FALSE(zip.ReadFile(name, bytes));
    // Finding an entry and finding content are separate: success with no bytes is a valid answer.
    EXPECT_TRUE(zip.ReadFile(L"Install_and_uninstall\\", bytes));  // the folder entry, empty
    EXPECT_TRUE(bytes.empty());
}

TEST(ZipMemorySource, RefusesBadArchivesAndEntries) {
    CZipMemorySource zip;
    EXPECT_FALSE(zip.Open(nullptr, 0));
    const std::vector<unsigned char> archive = ReadSkinFixture(L"skin.zip");
    // A zip keeps its directory at the end, so the first half of the file has none.
    EXPECT_FALSE(zip.Open(archive.data(), archive.size() / 2));  // the directory is cut off
    const std::vector<unsigned char> badCrc = ReadSkinFixture(L"bad_crc.zip");
    // Open accepts the archive because the wrong checksum belongs to an entry and is noticed only
    // when that entry is read.
    ASSERT_TRUE(zip.Open(badCrc.data(), badCrc.size()));
    // Filled beforehand to show that a failed read empties the buffer and leaves no old bytes.
    std::vector<unsigned char> bytes{1, 2, 3};
    EXPECT_FALSE(zip.ReadFile(L"KXMainFrame.xml", bytes));
    EXPECT_TRUE(bytes.empty());
}
