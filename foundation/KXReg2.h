#pragma once
// One open registry key with the sub-key path it was created with. Every
// member that calls Windows returns that call's status (ERROR_SUCCESS or a
// Windows error code); the key is closed by Close or the destructor.
#include <windows.h>

#include "kit/base/KitString.h"
#include "kit/base/ScopedHandle.h"

class KXReg2 {
public:
    KXReg2() = default;
    virtual ~KXReg2();
    KXReg2(const KXReg2&) = delete;
    KXReg2& operator=(const KXReg2&) = delete;

    // Creates the key and every missing key above it, or opens it. The path
    // is kept even when the call fails. Call only while no key is open.
    LONG Create(HKEY root, const wchar_t* subKey, REGSAM access);
    // Opens for setting and deleting values (not reading), in the 64-bit view
    // under WOW64 and the 32-bit view otherwise. Call only while no key is open.
    LONG Open(HKEY root, const wchar_t* subKey);
    // Safe to call any number of times.
    void Close();

    LONG DeleteValue(const wchar_t* name);
    // Takes any value of at most 4 bytes; a shorter one leaves the upper
    // bytes zero. On failure the out value is unchanged.
    LONG QueryDword(const wchar_t* name, DWORD& value);
    // Reads at most 512 bytes (longer values give ERROR_MORE_DATA); the text
    // ends at its first NUL or at the end of the data. On failure the out
    // text is unchanged.
    LONG QueryString(const wchar_t* name, CKitString& text);
    // size: in, the buffer's bytes; out, the bytes written (or needed).
    LONG QueryBinary(const wchar_t* name, void* data, DWORD& size);
    // REG_SZ with its terminating NUL: 2 * (length + 1) bytes. A null text
    // gives ERROR_INVALID_PARAMETER and writes nothing.
    LONG SetString(const wchar_t* name, const wchar_t* text);
    LONG SetDword(const wchar_t* name, DWORD value);
    LONG SetBinary(const wchar_t* name, const void* data, DWORD size);

    HKEY GetHandle() const { return keyHandle.Get(); }
    const CKitString& GetSubKeyPath() const { return subKeyPath; }

private:
    CKitString subKeyPath;
    CScopedKey keyHandle;
};

// Non-zero when this 32-bit process runs under WOW64 on 64-bit Windows; a
// system without IsWow64Process counts as not WOW64. Asked anew every call.
BOOL IsWow64();
