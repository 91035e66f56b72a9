/*
 * Maintains the uninstall entry and the install marker, both under HKEY_LOCAL_MACHINE. The entry
 * is handled through KXReg2, and its path is built in one place so that writing and removing
 * address the same key. The marker goes through the two general registry text functions, which
 * treat a value's bytes as narrow text in both directions.
 */
#include "foundation/KxUninstall.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "foundation/KXReg2.h"
#include "foundation/KxText.h"
#include "kit/base/ScopedHandle.h"

namespace {

// Serves both as the name of the entry's key and as the name of a value that RemoveUninstallEntry
// deletes from the Uninstall key.
const wchar_t kProductGuid[] = L"{4E8A1F62-7B3C-4D95-A0E7-5C2D91B8F346}";
const wchar_t kDisplayName[] = L"Tavimo";
const wchar_t kUninstallKey32On64[] =
    L"SOFTWARE\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
const wchar_t kUninstallKey[] = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
// The entry's values, in the order they are written.
const wchar_t* const kEntryValues[] = {L"DisplayName", L"DisplayIcon", L"UninstallString",
                                       L"InstallLocation"};

const wchar_t kMarkerKey[] = L"Software\\kx";
const wchar_t kMarkerValue[] = L"kx_kx_this";
// ReadRegistryText keeps no more of a value than this.
const std::size_t kTextBytes = 32;

CKitString GetUninstallKeyPath() {
    return IsWow64() ? kUninstallKey32On64 : kUninstallKey;
}

}  // namespace

CKitString GetUninstallEntryPath() {
    return GetUninstallKeyPath() + L"\\" + kProductGuid;
}

void WriteUninstallEntry(const CKitString& installFolder) {
    KXReg2 entry;
    if (entry.Create(HKEY_LOCAL_MACHINE, GetUninstallEntryPath(), KEY_ALL_ACCESS) ==
        ERROR_SUCCESS) {
        // The indices follow the order of kEntryValues, so reordering that table means changing
        // these four lines with it.
        entry.SetString(kEntryValues[0], kDisplayName);
        entry.SetString(kEntryValues[1], installFolder + L"\\KXApp.exe");
        // The quotes keep a folder with spaces, such as C:\Program Files\X, together as one
        // program path when the command is run.
        entry.SetString(kEntryValues[2], L"\"" + installFolder + L"\\KXUnInstall.exe\"");
        entry.SetString(kEntryValues[3], installFolder);
    }
    entry.Close();
}

void RemoveUninstallEntry() {
    {
        KXReg2 entry;
        if (entry.Open(HKEY_LOCAL_MACHINE, GetUninstallEntryPath()) == ERROR_SUCCESS) {
            for (const wchar_t* value : kEntryValues) entry.DeleteValue(value);
        }
    }
    // A value named by the product GUID on the Uninstall key itself goes too.
    KXReg2 uninstall;
    if (uninstall.Open(HKEY_LOCAL_MACHINE, GetUninstallKeyPath()) == ERROR_SUCCESS) {
        uninstall.DeleteValue(kProductGuid);
    }
    uninstall.Close();
}

CKitString ReadInstallMarker() {
    DWORD type = 0;
    // The value's type is received but not looked at, so a marker of another type is read as text
    // too.
    return ReadRegistryText(HKEY_LOCAL_MACHINE, kMarkerKey, kMarkerValue, type);
}

bool WriteInstallMarker(const CKitString& marker) {
    return WriteRegistryText(HKEY_LOCAL_MACHINE, kMarkerKey, kMarkerValue, REG_SZ,
                             WideToAnsi(marker.Str()));
}

CKitString ReadRegistryText(HKEY root, const wchar_t* subKey, const wchar_t* name, DWORD& type) {
    CScopedKey key;
    if (RegOpenKeyExW(root, subKey, 0, KEY_READ, key.Receive()) != ERROR_SUCCESS)
        return CKitString();
    DWORD size = 0;
    if (RegQueryValueExW(key.Get(), name, nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS)
        return CKitString();
    std::vector<BYTE> data(size + 1, 0);  // never empty, even for an empty value
    // A value that grew since the size query no longer fits, and the read then fails and gives an
    // empty text. The extra byte in the buffer is not offered to the call.
    if (RegQueryValueExW(key.Get(), name, nullptr, &type, data.data(), &size) != ERROR_SUCCESS)
        return CKitString();
    const std::size_t kept = std::min<std::size_t>(size, kTextBytes);
    const char* text = reinterpret_cast<const char*>(data.data());
    // The bytes are taken as narrow: "ab" stored as UTF-16 is 61 00 62 00 and reads as "a". A
    // 40-byte value without a NUL yields its first 32 bytes.
    return CKitString(AnsiToWide(std::string(text, strnlen(text, kept))));
}

bool WriteRegistryText(HKEY root, const wchar_t* subKey, const wchar_t* name, DWORD type,
                       const std::string& text) {
    CScopedKey key;
    // Missing keys along the path are created as well, and they survive a restart.
    if (RegCreateKeyExW(root, subKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                        key.Receive(), nullptr) != ERROR_SUCCESS) {
        return false;
    }
    // RegSetValueExW stores the bytes as given, without converting them, which is what
    // ReadRegistryText relies on. The count includes the terminating NUL.
    return RegSetValueExW(key.Get(), name, 0, type, reinterpret_cast<const BYTE*>(text.c_str()),
                          static_cast<DWORD>(text.size() + 1)) == ERROR_SUCCESS;
}
