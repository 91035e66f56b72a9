/*
 * Converts text between encodings and renders adapter addresses, GUIDs and byte counts for
 * display. ANSI and UTF-8 are converted into each other by way of UTF-16, so a character that the
 * ANSI code page lacks is lost on the way to ANSI. The address query fetches the adapter list and
 * leaves the choice to a separate walk over it.
 */
#include "foundation/KxText.h"

#include <objbase.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "kit/base/CodePage.h"

namespace {

// Each conversion takes the text up to its first zero.
std::wstring NarrowToWide(UINT codePage, const std::string& text) {
    // Measures with strlen instead of size(), so text after an embedded zero is dropped before the
    // conversion, which would otherwise take it along.
    return CodePageToWide(codePage, text.c_str(), std::strlen(text.c_str()));
}

std::string WideToNarrow(UINT codePage, const std::wstring& text) {
    return WideToCodePage(codePage, text.c_str(), std::wcslen(text.c_str()));
}

const unsigned kEthernetAddressLength = 6;
const double kKilo = 1.0 / 1024.0;  // 2^-10, exact
const double kGiga = 1073741824.0;  // 2^30
const double kMega = 1048576.0;     // 2^20

std::string FormatAddress(const BYTE* address) {
    // Six digit pairs, five dashes and the terminator: 12 + 5 + 1 = 18.
    char text[18] = {};
    std::snprintf(text, sizeof text, "%02X-%02X-%02X-%02X-%02X-%02X", address[0], address[1],
                  address[2], address[3], address[4], address[5]);
    return text;
}

}  // namespace

std::wstring AnsiToWide(const std::string& text) {
    return NarrowToWide(CP_ACP, text);
}
std::wstring Utf8ToWide(const std::string& text) {
    return NarrowToWide(CP_UTF8, text);
}
std::string WideToAnsi(const std::wstring& text) {
    return WideToNarrow(CP_ACP, text);
}
std::string WideToUtf8(const std::wstring& text) {
    return WideToNarrow(CP_UTF8, text);
}
std::string AnsiToUtf8(const std::string& text) {
    return WideToUtf8(AnsiToWide(text));
}
std::string Utf8ToAnsi(const std::string& text) {
    return WideToAnsi(Utf8ToWide(text));
}

bool SelectMacAddresses(const IP_ADAPTER_INFO* adapters, std::string& wired, std::string& wireless,
                        std::string& bluetooth) {
    bool found = false;
    for (const IP_ADAPTER_INFO* adapter = adapters; adapter; adapter = adapter->Next) {
        // The length test also guards FormatAddress, which reads exactly six bytes. The
        // description match is case-sensitive.
        const bool qualifies = adapter->Type == MIB_IF_TYPE_ETHERNET &&
                               !std::strstr(adapter->Description, "Bluetooth") &&
                               adapter->AddressLength == kEthernetAddressLength;
        if (!qualifies) continue;
        // Only an empty `wired` is filled, so the first match wins and a text passed in by the
        // caller is kept.
        if (wired.empty()) wired = FormatAddress(adapter->Address);
        found = true;
    }
    return found;
}

bool GetMacAddresses(std::string& wired, std::string& wireless, std::string& bluetooth) {
    ULONG size = sizeof(IP_ADAPTER_INFO);
    auto* adapters = static_cast<IP_ADAPTER_INFO*>(std::malloc(size));
    if (!adapters) return false;
    // The first call tries room for one adapter; on overflow it has put the needed byte count into
    // `size`, which the new allocation uses.
    if (GetAdaptersInfo(adapters, &size) == ERROR_BUFFER_OVERFLOW) {
        std::free(adapters);
        adapters = static_cast<IP_ADAPTER_INFO*>(std::malloc(size));
        if (!adapters) return false;
    }
    wired.clear();
    wireless.clear();
    bluetooth.clear();
    bool found = false;
    // Reads the list again even when the first call succeeded. A list that outgrew the buffer in
    // between fails here and gives false.
    if (GetAdaptersInfo(adapters, &size) == NO_ERROR) {
        found = SelectMacAddresses(adapters, wired, wireless, bluetooth);
    }
    std::free(adapters);
    return found;
}

CKitString CreateGuidText(bool braced) {
    GUID guid;
    if (FAILED(CoCreateGuid(&guid))) return CKitString();
    const wchar_t* format = braced ? L"{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}"
                                   : L"%08X%04X%04X%02X%02X%02X%02X%02X%02X%02X%02X";
    CKitString text;
    // Data4 is printed byte by byte because the braced form puts a dash after its second byte.
    text.Format(format, static_cast<unsigned>(guid.Data1), guid.Data2, guid.Data3, guid.Data4[0],
                guid.Data4[1], guid.Data4[2], guid.Data4[3], guid.Data4[4], guid.Data4[5],
                guid.Data4[6], guid.Data4[7]);
    return text;
}

CKitString FormatSize(double bytes) {
    CKitString text;
    // Strictly greater: 1610612736 gives "1.50 GB", but exactly 1073741824 gives "1024.00 MB".
    if (bytes > kGiga) {
        text.Format(L"%.2f GB", bytes * (kKilo * kKilo * kKilo));
    } else if (bytes > kMega) {
        text.Format(L"%.2f MB", bytes * (kKilo * kKilo));
    } else {
        text.Format(L"%.2f KB", bytes * kKilo);
    }
    return text;
}

CKitString FormatByteCount(unsigned long long bytes) {
    CKitString text;
    if (bytes >= (1ULL << 30)) {
        // The shift drops the part below one whole MB before the division: 1610612736 >> 20 is
        // 1536, and 1536 / 1024 prints as "1.50GB".
        text.Format(L"%.02fGB", static_cast<double>(bytes >> 20) * kKilo);
    } else if (bytes >= (1ULL << 20)) {
        text.Format(L"%.02fMB", static_cast<double>(bytes >> 10) * kKilo);
    } else {
        text.Format(L"%.02fKB", static_cast<double>(bytes) * kKilo);
    }
    return text;
}
