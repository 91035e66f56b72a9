#pragma once
// Skin files read from a ZIP archive held in memory (used in place, not
// copied), found by the skin's lookup rule: '\' counts as '/', names are
// UTF-8 and ASCII letters match in either case.
#include <cstddef>
#include <mutex>

#include "kit/resources/ResourceSource.h"
#include "kit/zip/ZipArchive.h"

class CZipMemorySource : public IResourceSource {
public:
    // Larger entries are refused rather than read.
    static constexpr std::uint64_t kMaxEntrySize = 64u * 1024u * 1024u;

    // The block must stay valid while the source is open.
    bool Open(const void* data, std::size_t size, const char* password = nullptr);
    bool IsOpen() const { return archive_.IsOpen(); }
    // A folder entry reads as an empty file.
    bool ReadFile(const CKitString& name, std::vector<unsigned char>& bytes) override;

private:
    CZipArchive archive_;
    std::mutex mutex_;  // the archive keeps one read position
};
