/*
 * Fills two id-to-path tables from a markup list and answers lookups from them. A load clears both
 * tables first, so a failed one leaves nothing of the earlier list behind. Lookups hand out
 * pointers into the stored strings, so a caller should not keep one across a later load or clear.
 */
#include "kit/resources/ResourceManager.h"

#include "kit/markup/Markup.h"
#include "kit/resources/ResourceSettings.h"

#include <vector>

namespace {

const wchar_t* Lookup(const std::map<std::wstring, CKitString>& paths, const wchar_t* id) {
    // Null is turned away here because find would build a std::wstring from it.
    if (id == nullptr) return nullptr;
    const auto it = paths.find(id);
    return it != paths.end() ? it->second.GetData() : nullptr;
}

}  // namespace

CResourceManager* CResourceManager::GetInstance() {
    static CResourceManager manager;
    return &manager;
}

bool CResourceManager::LoadResource(const wchar_t* listFile, const wchar_t*) {
    Clear();
    std::vector<unsigned char> bytes;
    CMarkup markup;
    if (listFile == nullptr || !CResourceSettings::LoadResourceFile(listFile, bytes) ||
        !markup.Load(reinterpret_cast<const char*>(bytes.data()), bytes.size()))
        return false;
    for (const MarkupElement& entry : markup.GetRoot().children) {
        const std::wstring* id = entry.FindAttribute(L"id");
        const std::wstring* path = entry.FindAttribute(L"path");
        // An entry lacking either attribute is skipped without failing the load.
        if (id == nullptr || path == nullptr) continue;
        // Of two entries with the same id in one table, the later path wins; an image and an xml
        // may share an id.
        if (MarkupNameEquals(entry.name, L"Image"))
            images_[*id] = CKitString(*path);
        else if (MarkupNameEquals(entry.name, L"Xml"))
            xmls_[*id] = CKitString(*path);
    }
    return true;
}

const wchar_t* CResourceManager::GetImagePath(const wchar_t* id) const {
    return Lookup(images_, id);
}

const wchar_t* CResourceManager::GetXmlPath(const wchar_t* id) const {
    return Lookup(xmls_, id);
}

void CResourceManager::Clear() {
    images_.clear();
    xmls_.clear();
}
