/*
 * Wraps the registry calls for one key: Create or Open fills the handle, the value methods work
 * through it, and Close or the destructor gives it up. The DWORD and string queries read into
 * locals first, so a failed call leaves the caller's value alone, whereas QueryBinary hands the
 * caller's buffer straight to Windows. The stored type is fetched but not compared, so bytes are
 * taken as they are.
 */
#include "foundation/KXReg2.h"

#include <cwchar>

namespace {

// In bytes, as the registry counts sizes; the buffer holds 256 two-byte units.
const DWORD kStringBufferBytes = 512;

}  // namespace

KXReg2::~KXReg2() {
    Close();
}

LONG KXReg2::Create(HKEY root, const wchar_t* subKey, REGSAM access) {
    subKeyPath = subKey;
    DWORD disposition = 0;
    LONG status = RegCreateKeyExW(root, subKey, 0, nullptr, REG_OPTION_NON_VOLATILE, access,
                                  nullptr, keyHandle.Receive(), &disposition);
    if (status != ERROR_SUCCESS) keyHandle.Release();  // nothing was opened
    return status;
}

// Unlike Create, this leaves subKeyPath as it was.
LONG KXReg2::Open(HKEY root, const wchar_t* subKey) {
    const REGSAM view = IsWow64() ? KEY_WOW64_64KEY : KEY_WOW64_32KEY;
    LONG status = RegOpenKeyExW(root, subKey, 0, KEY_SET_VALUE | view, keyHandle.Receive());
    if (status != ERROR_SUCCESS) keyHandle.Release();  // nothing was opened
    return status;
}

void KXReg2::Close() {
    keyHandle.Reset();
}

LONG KXReg2::DeleteValue(const wchar_t* name) {
    return RegDeleteValueW(keyHandle.Get(), name);
}

LONG KXReg2::QueryDword(const wchar_t* name, DWORD& value) {
    DWORD type = 0;
    // Starts at zero because a short value fills only the low bytes: a stored 34 12 reads as
    // 0x1234.
    DWORD read = 0;
    DWORD size = sizeof read;
    LONG status = RegQueryValueExW(keyHandle.Get(), name, nullptr, &type,
                                   reinterpret_cast<BYTE*>(&read), &size);
    if (status == ERROR_SUCCESS) value = read;
    return status;
}

// The size returned by Windows bounds the search for the NUL: "abc" stored without one is 6 bytes,
// so at most 3 units are looked at and all 3 are kept.
LONG KXReg2::QueryString(const wchar_t* name, CKitString& text) {
    wchar_t buffer[kStringBufferBytes / sizeof(wchar_t)] = {};
    DWORD type = 0;
    DWORD size = kStringBufferBytes;
    LONG status = RegQueryValueExW(keyHandle.Get(), name, nullptr, &type,
                                   reinterpret_cast<BYTE*>(buffer), &size);
    if (status != ERROR_SUCCESS) return status;
    // A value stored without its terminator still gives all of its units.
    text = CKitString(buffer, wcsnlen(buffer, size / sizeof(wchar_t)));
    return ERROR_SUCCESS;
}

// With null data, Windows reports success and puts the needed byte count in size.
LONG KXReg2::QueryBinary(const wchar_t* name, void* data, DWORD& size) {
    DWORD type = 0;
    return RegQueryValueExW(keyHandle.Get(), name, nullptr, &type, static_cast<BYTE*>(data), &size);
}

LONG KXReg2::SetString(const wchar_t* name, const wchar_t* text) {
    if (!text) return ERROR_INVALID_PARAMETER;
    const DWORD bytes = static_cast<DWORD>((wcslen(text) + 1) * sizeof(wchar_t));
    return RegSetValueExW(keyHandle.Get(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                          bytes);
}

LONG KXReg2::SetDword(const wchar_t* name, DWORD value) {
    return RegSetValueExW(keyHandle.Get(), name, 0, REG_DWORD,
                          reinterpret_cast<const BYTE*>(&value), sizeof value);
}

LONG KXReg2::SetBinary(const wchar_t* name, const void* data, DWORD size) {
    return RegSetValueExW(keyHandle.Get(), name, 0, REG_BINARY, static_cast<const BYTE*>(data),
                          size);
}

BOOL IsWow64() {
    using IsWow64ProcessFn = BOOL(WINAPI*)(HANDLE, PBOOL);
    // Looked up at run time, so the program does not need the export in order to load.
    auto isWow64Process = reinterpret_cast<IsWow64ProcessFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32"), "IsWow64Process")));
    if (!isWow64Process) return FALSE;
    // Stays FALSE if the call below fails, since its result is not looked at.
    BOOL wow64 = FALSE;
    isWow64Process(GetCurrentProcess(), &wow64);
    return wow64;
}
