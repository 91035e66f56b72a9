/*
 * Holds one process-wide set of resource settings and reads skin files according to it. The
 * setters only store values, except that handing over an archive also opens it. Each load looks at
 * the current type, archive and folder afresh, so a change takes effect from the next read.
 */
#include "kit/resources/ResourceSettings.h"

#include <memory>

#include "kit/base/PathText.h"
#include "kit/resources/FolderSource.h"
#include "kit/resources/ZipMemorySource.h"

namespace {

struct ResourceSettings {
    HINSTANCE instance = nullptr;
    HINSTANCE resourceInstance = nullptr;
    int type = UILIB_FILE;
    CKitString folder;
    std::unique_ptr<CZipMemorySource> archive;
    bool archiveFailed = false;  // an archive was handed over and could not be opened
};

// A function-local static is built on first use, so calls made while other static objects are
// being initialised still find it ready.
ResourceSettings& Settings() {
    static ResourceSettings settings;
    return settings;
}

}  // namespace

void CResourceSettings::SetInstance(HINSTANCE instance) {
    Settings().instance = instance;
}

HINSTANCE CResourceSettings::GetInstance() {
    return Settings().instance;
}

CKitString CResourceSettings::GetInstancePath() {
    if (Settings().instance == nullptr) return CKitString();
    wchar_t path[MAX_PATH + 1] = {};
    const DWORD length = GetModuleFileNameW(Settings().instance, path, MAX_PATH);
    // GetModuleFileNameW returns the given size when the path was cut, so a length of MAX_PATH is
    // treated as failure and not as a usable path.
    if (length == 0 || length >= MAX_PATH) return CKitString();
    const CKitString full(path, length);
    // The + 1 keeps the backslash: for C:\app\kit.exe it is found at index 6, and Left(7) gives
    // C:\app\.
    return full.Left(full.ReverseFind(L'\\') + 1);
}

void CResourceSettings::SetResourceType(int type) {
    Settings().type = type;
}

int CResourceSettings::GetResourceType() {
    return Settings().type;
}

void CResourceSettings::SetResourcePath(const wchar_t* path) {
    // Null counts as an empty folder, and file names are then used just as they are given.
    std::wstring folder = path != nullptr ? path : L"";
    AppendPathSeparator(folder);
    Settings().folder = std::move(folder);
}

const CKitString& CResourceSettings::GetResourcePath() {
    return Settings().folder;
}

void CResourceSettings::SetResourceDll(HINSTANCE instance) {
    Settings().resourceInstance = instance;
}

HINSTANCE CResourceSettings::GetResourceDll() {
    return Settings().resourceInstance != nullptr ? Settings().resourceInstance
                                                  : Settings().instance;
}

bool CResourceSettings::SetResourceZip(const void* data, unsigned int size,
                                       const wchar_t* password) {
    ResourceSettings& settings = Settings();
    std::string narrowPassword;
    for (const wchar_t* p = password; p != nullptr && *p != 0; ++p)
        narrowPassword += static_cast<char>(*p);
    // The new archive is opened on its own before it replaces the stored one; a failed open drops
    // the earlier archive as well.
    auto archive = std::make_unique<CZipMemorySource>();
    const bool opened = archive->Open(data, size, narrowPassword.c_str());
    settings.archive = opened ? std::move(archive) : nullptr;
    settings.archiveFailed = !opened;
    return opened;
}

bool CResourceSettings::LoadResourceFile(const CKitString& name,
                                         std::vector<unsigned char>& bytes) {
    ResourceSettings& settings = Settings();
    bytes.clear();
    if (settings.type == UILIB_ZIPRESOURCE) {
        if (settings.archive != nullptr) return settings.archive->ReadFile(name, bytes);
        // No archive handed over: the files in the resource folder serve instead.
        if (settings.archiveFailed) return false;
    }
    // A fresh source for each read picks up the folder as it is set now.
    return CFolderSource(settings.folder).ReadFile(name, bytes);
}
