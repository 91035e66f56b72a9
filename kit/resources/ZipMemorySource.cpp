#include "resources/ZipMemorySource.h"

#include <unzip.h>

#include <windows.h>

#include <cstring>

namespace {

using Cursor = CZipMemorySource::Cursor;

voidpf ZCALLBACK OpenMemory(voidpf opaque, const void*, int mode) {
    if ((mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) != ZLIB_FILEFUNC_MODE_READ) return nullptr;
    static_cast<Cursor*>(opaque)->position = 0;
    return opaque;
}

uLong ZCALLBACK ReadMemory(voidpf, voidpf stream, void* buffer, uLong size) {
    Cursor* cursor = static_cast<Cursor*>(stream);
    const unsigned long long left = cursor->size - cursor->position;
    const uLong count = left < size ? static_cast<uLong>(left) : size;
    memcpy(buffer, cursor->data + cursor->position, count);
    cursor->position += count;
    return count;
}

uLong ZCALLBACK WriteMemory(voidpf, voidpf, const void*, uLong) {
    return 0;
}

ZPOS64_T ZCALLBACK TellMemory(voidpf, voidpf stream) {
    return static_cast<Cursor*>(stream)->position;
}

long ZCALLBACK SeekMemory(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    Cursor* cursor = static_cast<Cursor*>(stream);
    ZPOS64_T base = 0;
    if (origin == ZLIB_FILEFUNC_SEEK_CUR)
        base = cursor->position;
    else if (origin == ZLIB_FILEFUNC_SEEK_END)
        base = cursor->size;
    else if (origin != ZLIB_FILEFUNC_SEEK_SET)
        return -1;
    if (offset > cursor->size - base) return -1;
    cursor->position = base + offset;
    return 0;
}

int ZCALLBACK CloseMemory(voidpf, voidpf) {
    return 0;
}
int ZCALLBACK ErrorMemory(voidpf, voidpf) {
    return 0;
}

}  // namespace

CZipMemorySource::~CZipMemorySource() {
    Close();
}

void CZipMemorySource::Close() {
    if (zip_ != nullptr) unzClose(static_cast<unzFile>(zip_));
    zip_ = nullptr;
    entries_.clear();
}

std::string CZipMemorySource::LookupKey(const CKitString& name) {
    CKitString slashed = name;
    slashed.Replace(L"\\", L"/");
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, slashed, slashed.GetLength(), nullptr, 0, nullptr, nullptr);
    std::string key(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    if (length > 0)
        WideCharToMultiByte(CP_UTF8, 0, slashed, slashed.GetLength(), &key[0], length, nullptr,
                            nullptr);
    for (char& ch : key)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch + 32);
    return key;
}

bool CZipMemorySource::Open(const void* data, std::size_t size, const char* password) {
    std::lock_guard<std::mutex> lock(mutex_);
    Close();
    if (data == nullptr || size == 0) return false;
    cursor_.data = static_cast<const unsigned char*>(data);
    cursor_.size = size;
    zlib_filefunc64_def functions{OpenMemory, ReadMemory,  WriteMemory, TellMemory,
                                  SeekMemory, CloseMemory, ErrorMemory, &cursor_};
    unzFile zip = unzOpen2_64("memory", &functions);
    if (zip == nullptr) return false;
    zip_ = zip;
    hasPassword_ = password != nullptr && *password != 0;
    password_ = hasPassword_ ? password : "";

    // Index every entry by its lookup form; the first of equal names wins.
    for (int status = unzGoToFirstFile(zip); status == UNZ_OK; status = unzGoToNextFile(zip)) {
        char stored[1024];
        unz_file_info64 info;
        if (unzGetCurrentFileInfo64(zip, &info, stored, sizeof(stored), nullptr, 0, nullptr, 0) !=
            UNZ_OK)
            continue;
        if (info.size_filename >= sizeof(stored)) continue;
        std::string key(stored);
        for (char& ch : key)
            if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch + 32);
        unz64_file_pos position;
        if (unzGetFilePos64(zip, &position) == UNZ_OK)
            entries_.emplace(key,
                             EntryPosition{position.pos_in_zip_directory, position.num_of_file});
    }
    return true;
}

bool CZipMemorySource::ReadFile(const CKitString& name, std::vector<unsigned char>& bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    bytes.clear();
    const auto it = entries_.find(LookupKey(name));
    if (zip_ == nullptr || it == entries_.end()) return false;
    unzFile zip = static_cast<unzFile>(zip_);
    unz64_file_pos position{it->second.directoryPosition, it->second.entryIndex};
    unz_file_info64 info;
    if (unzGoToFilePos64(zip, &position) != UNZ_OK ||
        unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK ||
        info.uncompressed_size > kMaxEntrySize)
        return false;
    if (unzOpenCurrentFilePassword(zip, hasPassword_ ? password_.c_str() : nullptr) != UNZ_OK)
        return false;
    bytes.resize(static_cast<std::size_t>(info.uncompressed_size));
    std::size_t done = 0;
    bool ok = true;
    for (;;) {
        if (done == bytes.size()) {
            // One byte more than announced means the entry lies about its size.
            unsigned char extra;
            ok = unzReadCurrentFile(zip, &extra, 1) == 0;
            break;
        }
        const int read = unzReadCurrentFile(zip, bytes.data() + done,
                                            static_cast<unsigned>(bytes.size() - done));
        if (read <= 0) {
            ok = false;
            break;
        }
        done += static_cast<std::size_t>(read);
    }
    // Closing checks the CRC.
    if (unzCloseCurrentFile(zip) != UNZ_OK) ok = false;
    if (!ok) bytes.clear();
    return ok;
}
