/*
 * Checks the uninstall entry and the install marker by calling the real functions and reading the
 * registry back. It works under HKEY_LOCAL_MACHINE, so the process needs the right to write there.
 * The expected key path is built here from constants, and the entry is opened with an explicit
 * registry view, so that a write that lands in the wrong view shows up. The tests share two keys,
 * the entry and Software\kx, which the fixture deletes before and after each test; two runs at the
 * same time would disturb each other.
 */
#include "foundation/KxUninstall.h"

#include <gtest/gtest.h>

#include <string>

#include "kit/base/ScopedHandle.h"
#include "support/Files.h"

namespace {

const wchar_t kGuid[] = L"{4E8A1F62-7B3C-4D95-A0E7-5C2D91B8F346}";
const wchar_t kNativeUninstall[] = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
const wchar_t kWowUninstall[] =
    L"SOFTWARE\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

// Takes the presence of the syswow64 folder as the sign of 64-bit Windows, so the expectation does
// not come from the functions under test.
bool OnWindows64() {
    return IsFolder(L"C:\\windows\\syswow64");
}

// The key where 32-bit programs are listed, as the 64-bit view names it on
// 64-bit Windows.
std::wstring ListedEntryKey() {
    return std::wstring(OnWindows64() ? kWowUninstall : kNativeUninstall) + L"\\" + kGuid;
}
// With the 64-bit view a path is taken literally, so Wow6432Node has to be spelled out in it. On
// 32-bit Windows there is one view and no flag is added.
REGSAM NativeView() {
    return OnWindows64() ? KEY_WOW64_64KEY : 0;
}

// The status is that of the first step that failed. A test that must tell a missing value from an
// empty one has to look at it, because the text is empty in both cases.
struct Value {
    LONG status;
    std::wstring text;
};

Value ReadText(const std::wstring& key, const wchar_t* name, REGSAM view) {
    CScopedKey handle;
    // The key is opened inside the initialiser, so a key that cannot be opened already sets the
    // status.
    Value value{
        RegOpenKeyExW(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_READ | view, handle.Receive()), L""};
    if (value.status != ERROR_SUCCESS) return value;
    wchar_t buffer[1024] = {};
    // One character is held back: 2048 bytes less 2 leaves 2046. The buffer starts as zeros, so
    // text stored without a terminator still ends inside it.
    DWORD size = sizeof buffer - sizeof(wchar_t), type = 0;
    value.status = RegQueryValueExW(handle.Get(), name, nullptr, &type,
                                    reinterpret_cast<BYTE*>(buffer), &size);
    // A value of another type counts as a failure even though the query succeeded.
    if (value.status == ERROR_SUCCESS && type != REG_SZ) value.status = ERROR_INVALID_DATA;
    value.text = buffer;
    return value;
}

bool KeyExists(const std::wstring& key, REGSAM view) {
    CScopedKey handle;
    return RegOpenKeyExW(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_READ | view, handle.Receive()) ==
           ERROR_SUCCESS;
}

// Gives the key an empty access list (nobody may open it for writing) or,
// with `open`, none at all (everybody may do everything).
LONG SetKeyAccess(const std::wstring& key, bool open) {
    CScopedKey handle;
    // Only WRITE_DAC is asked for. Windows grants it to a key's owner even under an empty access
    // list, which is how a second call can open up a key that the first one locked.
    LONG status = RegOpenKeyExW(HKEY_LOCAL_MACHINE, key.c_str(), 0, WRITE_DAC | NativeView(),
                                handle.Receive());
    if (status != ERROR_SUCCESS) return status;
    SECURITY_DESCRIPTOR descriptor;
    InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION);
    ACL empty;
    InitializeAcl(&empty, sizeof empty, ACL_REVISION);
    // The descriptor holds a pointer to the list and no copy, so both must live until
    // RegSetKeySecurity returns.
    SetSecurityDescriptorDacl(&descriptor, TRUE, open ? nullptr : &empty, FALSE);
    return RegSetKeySecurity(handle.Get(), DACL_SECURITY_INFORMATION, &descriptor);
}

class KxUninstallTest : public testing::Test {
protected:
    void SetUp() override { Clean(); }
    void TearDown() override { Clean(); }
    // The results are ignored because either key may be absent. RegDeleteKeyExW removes a key only
    // if it has no subkeys, while the tree call also takes what lies below.
    static void Clean() {
        RegDeleteKeyExW(HKEY_LOCAL_MACHINE, ListedEntryKey().c_str(), NativeView(), 0);
        RegDeleteTreeW(HKEY_LOCAL_MACHINE, L"Software\\kx");
    }
    // Drops the status, so a missing value reads as empty text.
    static std::wstring Entry(const wchar_t* name) {
        return ReadText(ListedEntryKey(), name, NativeView()).text;
    }
};

TEST_F(KxUninstallTest, EntryPathFollowsTheWow64Answer) {
    EXPECT_EQ(GetUninstallEntryPath().Str(),
              std::wstring(OnWindows64() ? kWowUninstall : kNativeUninstall) + L"\\" + kGuid);
}

TEST_F(KxUninstallTest, WritesTheFourValuesWhere32BitProgramsAreListed) {
    const std::wstring folder =
        OnWindows64() ? L"C:\\Program Files (x86)\\kx" : L"C:\\Program Files\\kx";
    WriteUninstallEntry(folder.c_str());

    EXPECT_EQ(Entry(L"DisplayName"), L"Tavimo");
    EXPECT_EQ(Entry(L"DisplayIcon"), folder + L"\\KXApp.exe");
    // The command is quoted because the folder contains spaces; unquoted, it could be split after
    // "C:\Program".
    EXPECT_EQ(Entry(L"UninstallString"), L"\"" + folder + L"\\KXUnInstall.exe\"");
    EXPECT_EQ(Entry(L"InstallLocation"), folder);
    // The process's own view reaches the same key by the plain path.
    EXPECT_EQ(ReadText(std::wstring(kNativeUninstall) + L"\\" + kGuid, L"DisplayName", 0).text,
              L"Tavimo");
    if (OnWindows64()) {
        EXPECT_FALSE(KeyExists(std::wstring(kNativeUninstall) + L"\\" + kGuid, KEY_WOW64_64KEY))
            << "not among the 64-bit programs";
    }
}

// One backslash is put between folder and file name without looking at how the folder ends: "D:\"
// gives "D:\\KXApp.exe" with two, and an empty folder gives "\KXApp.exe".
TEST_F(KxUninstallTest, FolderIsJoinedAsGiven) {
    const struct {
        const wchar_t* folder;
        const wchar_t* icon;
        const wchar_t* uninstall;
    } cases[] = {
        {L"D:\\", L"D:\\\\KXApp.exe", L"\"D:\\\\KXUnInstall.exe\""},
        {L"", L"\\KXApp.exe", L"\"\\KXUnInstall.exe\""},
    };
    for (const auto& c : cases) {
        WriteUninstallEntry(c.folder);
        EXPECT_EQ(Entry(L"DisplayIcon"), c.icon);
        EXPECT_EQ(Entry(L"UninstallString"), c.uninstall);
        EXPECT_EQ(Entry(L"InstallLocation"), c.folder);
    }
}

TEST_F(KxUninstallTest, WithoutRightsToTheKeyNothingIsWritten) {
    // The key has to exist before its access can be taken away.
    ASSERT_EQ(
        RegCreateKeyExW(HKEY_LOCAL_MACHINE, ListedEntryKey().c_str(), 0, nullptr, 0,
                        KEY_ALL_ACCESS | NativeView(), nullptr, CScopedKey().Receive(), nullptr),
        ERROR_SUCCESS);
    ASSERT_EQ(SetKeyAccess(ListedEntryKey(), false), ERROR_SUCCESS);

    WriteUninstallEntry(L"C:\\kx");

    // Access must be given back first, or the read below would fail for lack of rights and say
    // nothing about the value.
    ASSERT_EQ(SetKeyAccess(ListedEntryKey(), true), ERROR_SUCCESS);
    // SetKeyAccess has just opened this key, so "file not found" can only mean that the value is
    // missing.
    EXPECT_EQ(ReadText(ListedEntryKey(), L"DisplayName", NativeView()).status,
              ERROR_FILE_NOT_FOUND);
}

TEST_F(KxUninstallTest, SecondWriteOverwritesAndKeepsOtherValues) {
    WriteUninstallEntry(L"C:\\first");
    CScopedKey entry;
    ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, ListedEntryKey().c_str(), 0,
                            KEY_SET_VALUE | NativeView(), entry.Receive()),
              ERROR_SUCCESS);
    // The size is in bytes and includes the terminator: 6 characters of 2 bytes make 12.
    RegSetValueExW(entry.Get(), L"Publisher", 0, REG_SZ, reinterpret_cast<const BYTE*>(L"other"),
                   12);
    entry.Reset();

    WriteUninstallEntry(L"C:\\second");
    EXPECT_EQ(Entry(L"InstallLocation"), L"C:\\second");
    EXPECT_EQ(Entry(L"DisplayIcon"), L"C:\\second\\KXApp.exe");
    EXPECT_EQ(Entry(L"Publisher"), L"other");
}

TEST_F(KxUninstallTest, RemoveEmptiesTheEntryAndKeepsItsKey) {
    WriteUninstallEntry(L"C:\\kx");
    // Cutting at the last backslash drops the GUID and leaves the key that holds all entries.
    const std::wstring uninstallKey = ListedEntryKey().substr(0, ListedEntryKey().rfind(L'\\'));
    // Plants a value, not a subkey, named like the entry in the parent key; removal has to delete
    // this one too. The 4 bytes are "x" and its terminator.
    ASSERT_EQ(RegSetKeyValueW(HKEY_LOCAL_MACHINE, uninstallKey.c_str(), kGuid, REG_SZ, L"x", 4),
              ERROR_SUCCESS);

    RemoveUninstallEntry();

    // The key must still be there, otherwise the "file not found" results below would also come
    // from a failed open.
    EXPECT_TRUE(KeyExists(ListedEntryKey(), NativeView()));
    for (const wchar_t* name :
         {L"DisplayName", L"DisplayIcon", L"UninstallString", L"InstallLocation"}) {
        EXPECT_EQ(ReadText(ListedEntryKey(), name, NativeView()).status, ERROR_FILE_NOT_FOUND)
            << name;
    }
    EXPECT_EQ(ReadText(uninstallKey, kGuid, NativeView()).status, ERROR_FILE_NOT_FOUND);
}

// Removal must not create the key as a side effect of opening it.
TEST_F(KxUninstallTest, RemoveWithoutAnEntryChangesNothing) {
    RemoveUninstallEntry();
    EXPECT_FALSE(KeyExists(ListedEntryKey(), NativeView()));
}

TEST_F(KxUninstallTest, MarkerRoundTripsAsAnsiText) {
    EXPECT_TRUE(ReadInstallMarker().IsEmpty()) << "no key";
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"Software\\kx", 0, nullptr, 0, KEY_READ, nullptr,
                              CScopedKey().Receive(), nullptr),
              ERROR_SUCCESS);
    EXPECT_TRUE(ReadInstallMarker().IsEmpty()) << "no value";

    EXPECT_TRUE(WriteInstallMarker(L"installed-1.0"));
    EXPECT_EQ(ReadInstallMarker(), L"installed-1.0");
    DWORD type = 0;
    // Reading by key and value name pins down where the marker is stored, and the type comes back
    // through the last argument.
    EXPECT_EQ(ReadRegistryText(HKEY_LOCAL_MACHINE, L"Software\\kx", L"kx_kx_this", type),
              L"installed-1.0");
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
}

// The values are stored as REG_BINARY, so the bytes go in as they are, with no terminator added.
// Of 40 bytes 32 come back, 10 bytes come back whole, and "ab\0cd" ends at its zero byte and gives
// "ab". The explicit length 5 keeps that zero inside the std::string.
TEST_F(KxUninstallTest, ReaderKeepsAtMost32Bytes) {
    const struct {
        std::string stored;
        const wchar_t* read;
    } cases[] = {
        {std::string(40, 'a'), L"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"},
        {"0123456789", L"0123456789"},
        {std::string("ab\0cd", 5), L"ab"},
    };
    for (const auto& c : cases) {
        // Creates the key if it is missing, which it is on the first pass after the fixture's
        // cleaning.
        ASSERT_EQ(RegSetKeyValueW(HKEY_LOCAL_MACHINE, L"Software\\kx", L"kx_kx_this", REG_BINARY,
                                  c.stored.data(), static_cast<DWORD>(c.stored.size())),
                  ERROR_SUCCESS);
        EXPECT_EQ(ReadInstallMarker(), c.read);
    }
}

// 0x1234 stands for a handle that is not an open key, so the write has to fail and report it.
TEST_F(KxUninstallTest, WriteRegistryTextReportsAFailure) {
    EXPECT_FALSE(
        WriteRegistryText(reinterpret_cast<HKEY>(0x1234), L"Software\\kx", L"v", REG_SZ, "x"));
}

}  // namespace
