#pragma once
// Conversions between UTF-16, the system ANSI code page and UTF-8, and the
// display texts of an adapter address, a GUID and byte counts.
#include <windows.h>
#include <iphlpapi.h>

#include <string>

#include "kit/base/KitString.h"

// Each conversion takes the source up to its first zero and never fails:
// unmappable characters become the code page's default character, invalid
// sequences U+FFFD.
std::wstring AnsiToWide(const std::string& text);
std::wstring Utf8ToWide(const std::string& text);
std::string WideToAnsi(const std::wstring& text);
std::string WideToUtf8(const std::wstring& text);
std::string AnsiToUtf8(const std::string& text);
std::string Utf8ToAnsi(const std::string& text);

// Address of the first wired Ethernet adapter as "XX-XX-XX-XX-XX-XX" in
// `wired`; true when one was found. Bluetooth adapters do not count, and the
// wireless and bluetooth outputs stay empty. A failed query gives false with
// the three outputs empty; a failed allocation leaves them untouched.
bool GetMacAddresses(std::string& wired, std::string& wireless, std::string& bluetooth);
// The selection of GetMacAddresses over an adapter list, first to last.
bool SelectMacAddresses(const IP_ADAPTER_INFO* adapters, std::string& wired, std::string& wireless,
                        std::string& bluetooth);

// A new GUID in upper-case hex: "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" when
// braced, 32 bare digits otherwise; empty when the system cannot make one.
CKitString CreateGuidText(bool braced);

// "1.50 GB": a value equal to a threshold falls to the smaller unit.
CKitString FormatSize(double bytes);
// "1.50GB": thresholds included; the next smaller whole unit is divided.
CKitString FormatByteCount(unsigned long long bytes);
