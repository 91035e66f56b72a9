#pragma once
// A ZIP archive read in place from a block of memory (not copied). Names are
// found with '\' turned into '/', as UTF-8, ignoring the case of ASCII letters.
#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

#include "resources/ResourceSource.h"

class CZipMemorySource : public IResourceSource {
public:
    // Larger entries are refused rather than read.
    static constexpr std::size_t kMaxEntrySize = 64u * 1024u * 1024u;

    CZipMemorySource() = default;
    ~CZipMemorySource() override;
    CZipMemorySource(const CZipMemorySource&) = delete;
    CZipMemorySource& operator=(const CZipMemorySource&) = delete;

    // The block must stay valid while the source is open.
    bool Open(const void* data, std::size_t size, const char* password = nullptr);
    bool IsOpen() const { return zip_ != nullptr; }
    bool ReadFile(const CKitString& name, std::vector<unsigned char>& bytes) override;

    // The form under which a name is looked up: '/' between folders, UTF-8, ASCII lower case.
    static std::string LookupKey(const CKitString& name);

    // Where the archive's bytes are read from; public for minizip's call-backs.
    struct Cursor {
        const unsigned char* data = nullptr;
        unsigned long long size = 0;
        unsigned long long position = 0;
    };

private:
    struct EntryPosition {
        unsigned long long directoryPosition;
        unsigned long long entryIndex;
    };

    void Close();

    void* zip_ = nullptr;  // unzFile
    Cursor cursor_;
    std::string password_;
    bool hasPassword_ = false;
    std::unordered_map<std::string, EntryPosition> entries_;
    std::mutex mutex_;
};
