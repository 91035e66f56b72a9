#include "kit/zip/ZipArchive.h"

#include <windows.h>

#include <climits>

#include <unzip.h>

#include "kit/base/AsciiText.h"
#include "kit/base/CodePage.h"
#include "kit/base/PathText.h"
#include "kit/base/ScopedHandle.h"

namespace {

bool IsFolder(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// True when prefix names the folder itself or one of its parents.
bool IsFolderOrParent(const std::wstring& prefix, const std::wstring& folder) {
    return folder.compare(0, prefix.size(), prefix) == 0 &&
           (folder.size() == prefix.size() || folder[prefix.size()] == L'\\');
}

LARGE_INTEGER AsLarge(const FILETIME& time) {
    LARGE_INTEGER value;
    value.LowPart = time.dwLowDateTime;
    value.HighPart = static_cast<LONG>(time.dwHighDateTime);
    return value;
}

}  // namespace

CZipArchive::~CZipArchive() {
    Close();
}

bool CZipArchive::OpenFile(const wchar_t* path, const char* password) {
    Close();
    FillBufferedFileFuncs(&funcs_);
    return OpenWith(path, password);
}

bool CZipArchive::OpenMemory(const void* data, std::size_t size, const char* password) {
    Close();
    memory_.data = static_cast<const unsigned char*>(data);
    memory_.size = size;
    FillMemoryFuncs(&funcs_, &memory_);
    return OpenWith(L"", password);
}

bool CZipArchive::OpenWith(const void* name, const char* password) {
    handle_ = unzOpen2_64(name, &funcs_);
    if (!handle_) return false;
    unz_global_info64 info;
    if (unzGetGlobalInfo64(handle_, &info) != UNZ_OK) {
        Close();
        return false;
    }
    count_ = info.number_entry > INT_MAX ? INT_MAX : static_cast<int>(info.number_entry);
    hasPassword_ = password != nullptr && *password != 0;
    password_ = hasPassword_ ? password : "";
    piece_.resize(kPieceSize);
    return true;
}

void CZipArchive::Close() {
    if (handle_) unzClose(handle_);
    handle_ = nullptr;
    count_ = 0;
    current_ = -1;
    record_ = ZipEntry();
    knownFolder_.clear();
    password_.clear();
    hasPassword_ = false;
}

void CZipArchive::SetBaseFolder(const wchar_t* folder) {
    baseFolder_ = folder;
    if (baseFolder_.IsEmpty() || !IsPathSeparator(baseFolder_.GetAt(baseFolder_.GetLength() - 1)))
        baseFolder_ += L'\\';
    knownFolder_.clear();
}

// Stepping to the next entry is the common case; anything else restarts from
// the first entry, since minizip only walks forwards.
bool CZipArchive::MoveTo(int index) {
    if (!handle_ || index < 0 || index >= count_) return false;
    if (index == current_) return true;
    int at = current_;
    if (at < 0 || index < at) {
        if (unzGoToFirstFile(handle_) != UNZ_OK) {
            current_ = -1;
            return false;
        }
        at = 0;
    }
    // The entry count bounds the walk: minizip itself does not stop at an
    // archive that claims exactly 65,535 entries.
    while (at < index) {
        if (unzGoToNextFile(handle_) != UNZ_OK) {
            current_ = -1;
            return false;
        }
        ++at;
    }
    current_ = index;
    return true;
}

bool CZipArchive::ReadStoredName(std::string& name, unsigned long* sizeOfName) {
    unz_file_info64 info;
    char buffer[kMaxStoredNameBytes + 1];
    if (unzGetCurrentFileInfo64(handle_, &info, buffer, sizeof buffer, nullptr, 0, nullptr, 0) !=
        UNZ_OK)
        return false;
    *sizeOfName = info.size_filename;
    // A name that fills the buffer is not terminated by minizip.
    if (info.size_filename > static_cast<unsigned long>(kMaxStoredNameBytes)) return false;
    name.assign(buffer, info.size_filename);
    return true;
}

const ZipEntry* CZipArchive::Record(int index) {
    if (record_.index == index && index >= 0) return &record_;
    record_ = ZipEntry();
    if (!MoveTo(index)) return nullptr;
    unz_file_info64 info;
    char name[kMaxStoredNameBytes + 1];
    if (unzGetCurrentFileInfo64(handle_, &info, name, sizeof name, nullptr, 0, nullptr, 0) !=
            UNZ_OK ||
        info.size_filename > static_cast<unsigned long>(kMaxStoredNameBytes))
        return nullptr;

    ZipEntry entry;
    entry.index = index;
    entry.name = CKitString(CodePageToWide(CP_UTF8, name, info.size_filename));
    entry.method = static_cast<int>(info.compression_method);
    entry.encrypted = (info.flag & 1) != 0;
    entry.compressedSize = info.compressed_size;
    entry.size = info.uncompressed_size;
    SetEntryAttributes(entry, info.version, info.external_fa);

    // The extended timestamp lives in the local header; a raw open reads it
    // without starting a decoder.
    extra_.clear();
    if (unzOpenCurrentFile3(handle_, nullptr, nullptr, 1, nullptr) == UNZ_OK) {
        const int length = unzGetLocalExtrafield(handle_, nullptr, 0);
        if (length > 0) {
            extra_.resize(static_cast<std::size_t>(length));
            if (unzGetLocalExtrafield(handle_, extra_.data(), static_cast<unsigned>(length)) !=
                length)
                extra_.clear();
        }
        unzCloseCurrentFile(handle_);
    }
    SetEntryTimes(entry, info.dosDate, extra_.data(), extra_.size());
    record_ = std::move(entry);
    return &record_;
}

bool CZipArchive::GetEntry(int index, ZipEntry& entry) {
    const ZipEntry* record = Record(index);
    if (!record) return false;
    entry = *record;
    return true;
}

int CZipArchive::FindEntry(const wchar_t* name) {
    std::wstring wanted = name ? name : L"";
    UnifyPathSeparators(wanted, L'/');
    const std::string key = WideToCodePage(CP_UTF8, wanted.data(), wanted.size());
    std::string stored;
    for (int i = 0; i < count_; ++i) {
        unsigned long size = 0;
        if (!MoveTo(i)) return -1;
        if (ReadStoredName(stored, &size) &&
            AsciiEqualsNoCase(stored.data(), stored.size(), key.data(), key.size()))
            return i;
    }
    return -1;
}

bool CZipArchive::ReadData(const ZipEntry& entry, const PieceSink& sink) {
    // Without bzip2 minizip would copy other methods out raw, unchecked; and
    // without a password it would hand out an encrypted entry's ciphertext.
    if (entry.method != 0 && entry.method != Z_DEFLATED) return false;
    if (entry.encrypted && !hasPassword_) return false;
    // minizip decodes whatever it is given a password for, encrypted or not.
    if (!MoveTo(entry.index) ||
        unzOpenCurrentFilePassword(handle_, entry.encrypted ? password_.c_str() : nullptr) !=
            UNZ_OK)
        return false;
    std::uint64_t total = 0;
    bool ok = true;
    for (;;) {
        const int got = unzReadCurrentFile(handle_, piece_.data(), kPieceSize);
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        total += static_cast<unsigned>(got);
        if (!sink(piece_.data(), static_cast<unsigned>(got))) {
            ok = false;
            break;
        }
    }
    // minizip checks the CRC only when the whole declared size came out, so
    // a stream that ends early must be caught by its length.
    const bool checked = unzCloseCurrentFile(handle_) == UNZ_OK;
    return ok && checked && total == entry.size;
}

bool CZipArchive::ExtractToMemory(int index, std::vector<unsigned char>& data) {
    data.clear();
    const ZipEntry* entry = Record(index);
    if (!entry || entry->isFolder) return false;
    const bool ok = ReadData(*entry, [&data](const unsigned char* piece, unsigned length) {
        data.insert(data.end(), piece, piece + length);
        return true;
    });
    if (!ok) data.clear();
    return ok;
}

// Makes every missing folder from the base folder down to the given one,
// outermost first. The base folder itself is made only one level deep.
bool CZipArchive::EnsureFolders(const std::wstring& folder) {
    if (IsFolderOrParent(folder, knownFolder_)) return true;
    std::size_t end = baseFolder_.GetLength() - 1;  // the base folder's own separator
    for (;;) {
        const std::wstring prefix = folder.substr(0, end);
        if (!prefix.empty() && !IsFolderOrParent(prefix, knownFolder_) &&
            !CreateDirectoryW(prefix.c_str(), nullptr) && !IsFolder(prefix))
            return false;
        if (end >= folder.size()) break;
        end = folder.find(L'\\', end + 1);
        if (end == std::wstring::npos) end = folder.size();
    }
    knownFolder_ = folder;
    return true;
}

bool CZipArchive::ExtractToFile(int index, const wchar_t* relativePath) {
    const ZipEntry* entry = Record(index);
    if (!entry) return false;
    std::wstring target = baseFolder_.Str() + relativePath;
    UnifyPathSeparators(target, L'\\');
    if (target.size() > static_cast<std::size_t>(kMaxTargetPath)) return false;
    const std::size_t baseLength = static_cast<std::size_t>(baseFolder_.GetLength());
    if (entry->isFolder) {
        while (target.size() > baseLength && target.back() == L'\\') target.pop_back();
        return EnsureFolders(target);
    }
    const std::size_t slash = target.rfind(L'\\');
    if (slash + 1 == target.size() || !EnsureFolders(target.substr(0, slash))) return false;

    // Read-only is applied after the write, so a file that fails halfway
    // stays writable; hidden and system must be given at creation, or
    // replacing such a file is refused.
    const DWORD atCreation = entry->attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                                  FILE_ATTRIBUTE_ARCHIVE);
    const CScopedHandle owner(CreateFileW(target.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                          atCreation ? atCreation : FILE_ATTRIBUTE_NORMAL,
                                          nullptr));
    if (!owner) return false;
    HANDLE file = owner.Get();
    bool ok = ReadData(*entry, [file](const unsigned char* piece, unsigned length) {
        DWORD written = 0;
        return WriteFile(file, piece, length, &written, nullptr) && written == length;
    });
    if (ok) {
        FILE_BASIC_INFO basic = {};
        basic.CreationTime = AsLarge(entry->creationTime);
        basic.LastAccessTime = AsLarge(entry->lastAccessTime);
        basic.LastWriteTime = AsLarge(entry->lastWriteTime);
        const DWORD attributes = entry->attributes & ~FILE_ATTRIBUTE_DIRECTORY;
        basic.FileAttributes = attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
        ok = SetFileInformationByHandle(file, FileBasicInfo, &basic, sizeof basic) != FALSE;
    }
    return ok;
}
