#pragma once
// The product's entry in the Windows list of installed programs, and the
// install marker in the product's own key.
#include <windows.h>

#include <string>

#include "kit/base/KitString.h"

// The entry's key under HKEY_LOCAL_MACHINE: the 32-bit programs' Uninstall
// key (named explicitly under WOW64) plus the product GUID.
CKitString GetUninstallEntryPath();

// Writes DisplayName, DisplayIcon, UninstallString and InstallLocation for
// the install folder (a full path without a trailing backslash). Failures are
// silent: without the rights to the key nothing is written.
void WriteUninstallEntry(const CKitString& installFolder);
// Deletes the four values; the emptied entry key stays.
void RemoveUninstallEntry();

// The marker text, or empty when it cannot be read.
CKitString ReadInstallMarker();
// Stores the marker as narrow ANSI text; true when it was stored.
bool WriteInstallMarker(const CKitString& marker);

// At most the first 32 bytes of the value, up to its first NUL byte, as ANSI
// text; empty on any failure. `type` receives the value's type.
CKitString ReadRegistryText(HKEY root, const wchar_t* subKey, const wchar_t* name, DWORD& type);
// Creates or opens the key and stores the narrow text with its terminating
// NUL under the given type; true when the value was stored.
bool WriteRegistryText(HKEY root, const wchar_t* subKey, const wchar_t* name, DWORD type,
                       const std::string& text);
