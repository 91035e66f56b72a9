/*
 * Fills two minizip callback tables, one over a Win32 file and one over memory. An open callback
 * returns a heap object, minizip passes it back as the stream argument of each later call, and the
 * close callback deletes it. Seeks only change the position kept in that object; the next read
 * starts from there, through the cached blocks for a file or by a plain copy for memory. Both
 * sources are read-only: the opens refuse a mode other than reading, and writes report zero bytes.
 */
#include "kit/zip/ZipStreams.h"

#include <windows.h>

#include <cstring>
#include <memory>

#include "kit/base/ScopedHandle.h"

namespace {

// Two cached blocks: the central directory and the entry data are read
// alternately, and each keeps its own block.
constexpr DWORD kBlockSize = 128 * 1024;
constexpr int kBlockCount = 2;

// Holds the file's bytes from start up to, but not including, start + length. The buffer is
// allocated at the first refill, and length 0 makes the block match no offset.
struct CachedBlock {
    std::unique_ptr<unsigned char[]> data;
    ZPOS64_T start = 0;
    DWORD length = 0;
    // The file's clock at the last use; 0 marks a block never used, which a refill takes first.
    unsigned lastUse = 0;
};

struct BufferedFile {
    HANDLE handle = INVALID_HANDLE_VALUE;
    ZPOS64_T size = 0;
    // The reader's own position, apart from the handle's file pointer, which ReadAt sets before
    // each read.
    ZPOS64_T position = 0;
    unsigned clock = 0;
    int error = 0;
    CachedBlock blocks[kBlockCount];
};

// A failure sets the error flag, which then stays set until the file is closed. Reading at the end
// of the file succeeds with got at 0, so callers test for that too.
bool ReadAt(BufferedFile* file, ZPOS64_T offset, void* buffer, DWORD size, DWORD* got) {
    LARGE_INTEGER where;
    where.QuadPart = static_cast<LONGLONG>(offset);
    if (!SetFilePointerEx(file->handle, where, nullptr, FILE_BEGIN) ||
        !ReadFile(file->handle, buffer, size, got, nullptr)) {
        file->error = 1;
        return false;
    }
    return true;
}

CachedBlock* FindBlock(BufferedFile* file, ZPOS64_T offset) {
    for (CachedBlock& block : file->blocks) {
        if (block.data && offset >= block.start && offset < block.start + block.length)
            return &block;
    }
    return nullptr;
}

// Loads up to 128 KB starting exactly at offset, not at a multiple of the block size, into the
// block used least recently.
CachedBlock* RefillBlock(BufferedFile* file, ZPOS64_T offset) {
    CachedBlock* oldest = &file->blocks[0];
    for (CachedBlock& block : file->blocks) {
        if (block.lastUse < oldest->lastUse) oldest = &block;
    }
    if (!oldest->data) oldest->data.reset(new unsigned char[kBlockSize]);
    // A failed read may leave the buffer partly overwritten, so the block is made empty first and
    // FindBlock cannot match its old range.
    oldest->length = 0;
    DWORD got = 0;
    if (!ReadAt(file, offset, oldest->data.get(), kBlockSize, &got) || got == 0) return nullptr;
    oldest->start = offset;
    oldest->length = got;
    return oldest;
}

voidpf ZCALLBACK OpenFile(voidpf, const void* name, int mode) {
    if ((mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) != ZLIB_FILEFUNC_MODE_READ || !name)
        return nullptr;
    CScopedHandle handle(CreateFileW(static_cast<const wchar_t*>(name), GENERIC_READ,
                                     FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    LARGE_INTEGER size;
    if (!handle || !GetFileSizeEx(handle.Get(), &size)) return nullptr;
    auto* file = new BufferedFile;
    // From here the stream object owns the handle, and CloseFile closes it.
    file->handle = handle.Release();
    file->size = static_cast<ZPOS64_T>(size.QuadPart);
    return file;
}

uLong ZCALLBACK ReadFileFunc(voidpf, voidpf stream, void* buffer, uLong size) {
    auto* file = static_cast<BufferedFile*>(stream);
    auto* out = static_cast<unsigned char*>(buffer);
    uLong done = 0;
    while (done < size && file->position < file->size) {
        const uLong wanted = size - done;
        CachedBlock* block = FindBlock(file, file->position);
        // Large reads skip the cache. With 1,000 cached bytes at the position, a request for
        // 300,000 copies those first, then reads the other 299,000 straight into the caller's
        // buffer.
        if (!block && wanted >= kBlockSize) {
            DWORD got = 0;
            if (!ReadAt(file, file->position, out + done, wanted, &got) || got == 0) break;
            done += got;
            file->position += got;
            continue;
        }
        if (!block && !(block = RefillBlock(file, file->position))) break;
        block->lastUse = ++file->clock;
        const auto inBlock = static_cast<uLong>(file->position - block->start);
        uLong count = block->length - inBlock;
        if (count > wanted) count = wanted;
        std::memcpy(out + done, block->data.get() + inBlock, count);
        done += count;
        file->position += count;
    }
    return done;
}

uLong ZCALLBACK WriteRefused(voidpf, voidpf, const void*, uLong) {
    return 0;
}

// Accepts a position beyond the end; reads there return 0 bytes.
long SeekTo(ZPOS64_T* position, ZPOS64_T size, ZPOS64_T offset, int origin) {
    ZPOS64_T base = 0;
    switch (origin) {
        case ZLIB_FILEFUNC_SEEK_SET:
            base = 0;
            break;
        case ZLIB_FILEFUNC_SEEK_CUR:
            base = *position;
            break;
        case ZLIB_FILEFUNC_SEEK_END:
            base = size;
            break;
        default:
            return -1;
    }
    *position = base + offset;
    return 0;
}

ZPOS64_T ZCALLBACK TellFile(voidpf, voidpf stream) {
    return static_cast<BufferedFile*>(stream)->position;
}

long ZCALLBACK SeekFile(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    auto* file = static_cast<BufferedFile*>(stream);
    return SeekTo(&file->position, file->size, offset, origin);
}

int ZCALLBACK CloseFile(voidpf, voidpf stream) {
    auto* file = static_cast<BufferedFile*>(stream);
    CloseHandle(file->handle);
    delete file;
    return 0;
}

int ZCALLBACK FileError(voidpf, voidpf stream) {
    return static_cast<BufferedFile*>(stream)->error;
}

// The position belongs to one open; the block is borrowed and never freed here.
struct MemoryReader {
    const ZipMemoryBlock* block;
    ZPOS64_T position = 0;
};

voidpf ZCALLBACK OpenMemory(voidpf opaque, const void*, int mode) {
    const auto* block = static_cast<const ZipMemoryBlock*>(opaque);
    if ((mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) != ZLIB_FILEFUNC_MODE_READ || !block->data)
        return nullptr;
    return new MemoryReader{block};
}

uLong ZCALLBACK ReadMemory(voidpf, voidpf stream, void* buffer, uLong size) {
    auto* reader = static_cast<MemoryReader*>(stream);
    const ZPOS64_T total = reader->block->size;
    if (reader->position >= total) return 0;
    // Compared by subtraction, so a large size cannot overflow: at position 90 of 100, a request
    // for 64 gives 10.
    if (size > total - reader->position) size = static_cast<uLong>(total - reader->position);
    std::memcpy(buffer, reader->block->data + reader->position, size);
    reader->position += size;
    return size;
}

ZPOS64_T ZCALLBACK TellMemory(voidpf, voidpf stream) {
    return static_cast<MemoryReader*>(stream)->position;
}

long ZCALLBACK SeekMemory(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    auto* reader = static_cast<MemoryReader*>(stream);
    return SeekTo(&reader->position, reader->block->size, offset, origin);
}

int ZCALLBACK CloseMemory(voidpf, voidpf stream) {
    delete static_cast<MemoryReader*>(stream);
    return 0;
}

int ZCALLBACK MemoryError(voidpf, voidpf) {
    return 0;
}

}  // namespace

void FillBufferedFileFuncs(zlib_filefunc64_def* funcs) {
    *funcs = {OpenFile, ReadFileFunc, WriteRefused, TellFile,
              SeekFile, CloseFile,    FileError,    nullptr};
}

void FillMemoryFuncs(zlib_filefunc64_def* funcs, const ZipMemoryBlock* block) {
    *funcs = {OpenMemory, ReadMemory,  WriteRefused, TellMemory,
              SeekMemory, CloseMemory, MemoryError,  const_cast<ZipMemoryBlock*>(block)};
}
