#pragma once
// The resource list of a skin kept as plain files: a markup file of `Image`
// and `Xml` entries, each mapping an `id` to a file `path`.
#include "kit/base/KitString.h"

#include <map>
#include <string>

class CResourceManager {
public:
    static CResourceManager* GetInstance();

    // Reads the list through the kit's resource settings (`type` is reserved
    // and ignored). A missing or unreadable list leaves the manager empty.
    bool LoadResource(const wchar_t* listFile, const wchar_t* type);
    // The path filed under the id, or null.
    const wchar_t* GetImagePath(const wchar_t* id) const;
    const wchar_t* GetXmlPath(const wchar_t* id) const;
    void Clear();

private:
    std::map<std::wstring, CKitString> images_;
    std::map<std::wstring, CKitString> xmls_;
};
