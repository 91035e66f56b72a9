/*
 * Reads one whole file from a folder into a byte vector; the caller gets either the complete
 * content or false with an empty vector.
 */
#include "kit/resources/FolderSource.h"

#include <windows.h>

#include "kit/base/ScopedHandle.h"

bool CFolderSource::ReadFile(const CKitString& name, std::vector<unsigned char>& bytes) {
    bytes.clear();
    const CKitString path = folder_ + name;
    const CScopedHandle owner(CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr,
                                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!owner) return false;
    HANDLE file = owner.Get();
    LARGE_INTEGER size{};
    // The size is checked before the vector grows, and the cap also keeps the later cast to DWORD
    // lossless.
    bool ok = GetFileSizeEx(file, &size) && size.QuadPart >= 0 &&
              static_cast<unsigned long long>(size.QuadPart) <= kMaxFileSize;
    if (ok) {
        bytes.resize(static_cast<std::size_t>(size.QuadPart));
        DWORD read = 0;
        // An empty file succeeds without a read, while a short read counts as failure.
        ok = bytes.empty() ||
             (::ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) &&
              read == bytes.size());
    }
    if (!ok) bytes.clear();
    return ok;
}
