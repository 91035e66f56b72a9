/*
 * Turns archive entry names into relative paths and checks where they would land below the
 * destination folder. ReduceEntryName comes first and strips drive prefixes, leading separators
 * and parent steps; IsEntryTargetSafe then tests the reduced name, by its components and by the
 * path Windows resolves it to. The remaining two functions tell folder entries, and entries for
 * the destination itself, from ordinary files.
 */
#include "KxInstall/KxEntryName.h"

#include <windows.h>

#include <string>

#include "kit/base/PathText.h"

namespace {

// Position of a ".." component that a separator follows, or npos.
std::size_t FindParentStep(const std::wstring& name) {
    for (std::size_t at = 0; at + 2 < name.size(); ++at) {
        if ((at == 0 || IsPathSeparator(name[at - 1])) && name[at] == L'.' &&
            name[at + 1] == L'.' && IsPathSeparator(name[at + 2]))
            return at;
    }
    return std::wstring::npos;
}

bool IsDeviceName(const std::wstring& component) {
    // Windows reserves device names whatever the extension, so only the part before the first dot
    // counts: "nul .txt" gives "nul " and, with the space trimmed, NUL.
    std::wstring stem = component.substr(0, component.find(L'.'));
    while (!stem.empty() && stem.back() == L' ') stem.pop_back();
    const CKitString upper = [&] {
        CKitString s(stem);
        s.MakeUpper();
        return s;
    }();
    static const wchar_t* const kFixed[] = {L"CON", L"PRN", L"AUX", L"NUL"};
    for (const wchar_t* name : kFixed) {
        if (upper == name) return true;
    }
    // COM1 to COM9 and LPT1 to LPT9 match; COM10 fails on its length and COM0 on its digit.
    return upper.GetLength() == 4 && (upper.Left(3) == L"COM" || upper.Left(3) == L"LPT") &&
           upper.GetAt(3) >= L'1' && upper.GetAt(3) <= L'9';
}

std::wstring FullPath(const std::wstring& path) {
    const DWORD needed = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (needed == 0) return {};
    std::wstring out(needed, L'\0');
    const DWORD length = GetFullPathNameW(path.c_str(), needed, &out[0], nullptr);
    // The first call counts the terminating null and the second does not: "C:\kx" needs 6 and then
    // returns 5. A length that reaches the buffer size means the path did not fit.
    if (length == 0 || length >= needed) return {};
    out.resize(length);
    return out;
}

bool StartsWithNoCase(const std::wstring& text, const std::wstring& prefix) {
    return text.size() >= prefix.size() &&
           CompareStringOrdinal(text.c_str(), static_cast<int>(prefix.size()), prefix.c_str(),
                                static_cast<int>(prefix.size()), TRUE) == CSTR_EQUAL;
}

}  // namespace

CKitString ReduceEntryName(const CKitString& name) {
    std::wstring reduced = name.Str();
    for (;;) {
        // The loop starts over after each cut because one cut can expose another prefix: "C:\..\x"
        // becomes "\..\x", then "..\x", then "x". Each pass removes at least one character, so it
        // ends.
        if (reduced.size() >= 2 && reduced[1] == L':') {
            reduced.erase(0, 2);
        } else if (!reduced.empty() && IsPathSeparator(reduced[0])) {
            reduced.erase(0, 1);
        } else {
            const std::size_t step = FindParentStep(reduced);
            if (step == std::wstring::npos) break;
            // Everything up to and including the parent step goes, not just the folder before it:
            // "a\b\..\c" has its step at 4, loses 7 characters and becomes "c", not "a\c".
            reduced.erase(0, step + 3);
        }
    }
    return CKitString(std::move(reduced));
}

bool IsEntryTargetSafe(const CKitString& baseFolder, const CKitString& reducedName) {
    const std::wstring& name = reducedName.Str();
    if (name.empty()) return false;
    std::wstring last;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = start;
        while (end < name.size() && !IsPathSeparator(name[end])) ++end;
        const std::wstring component = name.substr(start, end - start);
        if (component.find(L':') != std::wstring::npos || IsDeviceName(component)) return false;
        // A trailing separator yields one last empty component; skipping it leaves "a" as the last
        // name of "a\".
        if (!component.empty()) last = component;
        start = end + 1;
    }
    // A final ".." has no separator after it, so ReduceEntryName leaves it in place and it is
    // refused here. An empty last means the name held only separators.
    if (last.empty() || last == L"..") return false;

    // Windows trims some components (".. ", "...") while resolving, so the
    // resolved target is what must stay inside the folder.
    std::wstring base = FullPath(baseFolder.Str());
    if (base.empty()) return false;
    // The closing separator keeps a sibling from matching: "C:\app2\x" starts with "C:\app" but
    // not with "C:\app\".
    AppendPathSeparator(base);
    std::wstring target = baseFolder.Str();
    AppendPathSeparator(target);
    const std::wstring resolved = FullPath(target + name);
    // The strict size test also refuses a name such as ".", which resolves to the folder itself.
    return resolved.size() > base.size() && StartsWithNoCase(resolved, base);
}

bool IsFolderEntryName(const CKitString& name) {
    return !name.IsEmpty() && IsPathSeparator(name.GetAt(name.GetLength() - 1));
}

bool NamesDestinationItself(const CKitString& reducedName) {
    const std::wstring& name = reducedName.Str();
    bool dot = false;
    for (std::size_t at = 0; at < name.size(); ++at) {
        if (IsPathSeparator(name[at])) continue;
        // Each dot has to stand alone between separators or ends: ".\." passes, while ".." and
        // ".a" fail at their first dot. An empty name, or separators alone, ends with dot still
        // false.
        if (name[at] != L'.' || (at + 1 < name.size() && !IsPathSeparator(name[at + 1]))) return false;
        dot = true;
    }
    return dot;
}
