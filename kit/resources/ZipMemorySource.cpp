/*
 * Serves files out of an in-memory archive, with one mutex held from lookup to extraction so that
 * reads on other threads cannot disturb the archive's position in between.
 */
#include "kit/resources/ZipMemorySource.h"

bool CZipMemorySource::Open(const void* data, std::size_t size, const char* password) {
    std::lock_guard<std::mutex> lock(mutex_);
    // An empty block also closes whatever archive was open before.
    if (data == nullptr || size == 0) {
        archive_.Close();
        return false;
    }
    return archive_.OpenMemory(data, size, password);
}

bool CZipMemorySource::ReadFile(const CKitString& name, std::vector<unsigned char>& bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    bytes.clear();
    const int index = archive_.FindEntry(name);
    ZipEntry entry;
    if (index < 0 || !archive_.GetEntry(index, entry)) return false;
    if (entry.isFolder) return true;
    if (entry.size > kMaxEntrySize) return false;
    return archive_.ExtractToMemory(index, bytes);
}
