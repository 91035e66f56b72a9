#pragma once
// A ZIP archive read with minizip, from a file (wide path) or from a block of
// memory used in place. Entries are walked in central-directory order; asking
// for the next index steps forward, so a walk over all entries stays linear.
#include <functional>
#include <string>
#include <vector>

#include "kit/base/KitString.h"
#include "kit/zip/ZipEntryRecord.h"
#include "kit/zip/ZipStreams.h"

class CZipArchive {
public:
    static constexpr int kMaxStoredNameBytes = 259;
    static constexpr int kMaxTargetPath = 259;
    static constexpr unsigned kPieceSize = 16384;

    CZipArchive() = default;
    ~CZipArchive();
    CZipArchive(const CZipArchive&) = delete;
    CZipArchive& operator=(const CZipArchive&) = delete;

    // The password, when given, decodes entries encrypted with the traditional
    // PKWARE scheme; without one an encrypted entry is refused.
    bool OpenFile(const wchar_t* path, const char* password = nullptr);
    bool OpenMemory(const void* data, std::size_t size, const char* password = nullptr);
    void Close();
    bool IsOpen() const { return handle_ != nullptr; }

    // Appends '\' unless the folder already ends in '\' or '/'.
    void SetBaseFolder(const wchar_t* folder);
    const CKitString& GetBaseFolder() const { return baseFolder_; }

    int GetEntryCount() const { return count_; }
    bool GetEntry(int index, ZipEntry& entry);

    // Looks a name up as the skin writes it: '\' counts as '/', and ASCII
    // letters match in either case. Gives the index or -1.
    int FindEntry(const wchar_t* name);

    // Writes the entry to the base folder followed by the relative path,
    // making missing folders from the outermost inwards. Times and attributes
    // are set only after the whole entry was written and checked.
    bool ExtractToFile(int index, const wchar_t* relativePath);
    bool ExtractToMemory(int index, std::vector<unsigned char>& data);

private:
    using PieceSink = std::function<bool(const unsigned char* piece, unsigned length)>;

    bool OpenWith(const void* name, const char* password);
    bool MoveTo(int index);
    bool ReadStoredName(std::string& name, unsigned long* sizeOfName);
    const ZipEntry* Record(int index);
    bool ReadData(const ZipEntry& entry, const PieceSink& sink);
    bool EnsureFolders(const std::wstring& folder);

    void* handle_ = nullptr;
    zlib_filefunc64_def funcs_ = {};
    ZipMemoryBlock memory_;
    std::string password_;
    bool hasPassword_ = false;
    CKitString baseFolder_;
    int count_ = 0;
    int current_ = -1;
    ZipEntry record_;
    std::wstring knownFolder_;  // the last folder known to exist
    std::vector<unsigned char> piece_;
    std::vector<unsigned char> extra_;
};
