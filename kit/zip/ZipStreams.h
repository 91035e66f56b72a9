#pragma once
// Byte sources that minizip reads archives through: a Win32 file opened by a
// wide path with a small read cache, and a block of memory used in place.
#include <cstddef>

#include <ioapi.h>

// minizip reads a header a byte or two at a time and seeks before every data
// block, so the file source serves reads from cached blocks and makes a seek
// to a position inside them free. The file name given to unzOpen2_64 is a
// wide path (const wchar_t*).
void FillBufferedFileFuncs(zlib_filefunc64_def* funcs);

struct ZipMemoryBlock {
    const unsigned char* data = nullptr;
    std::size_t size = 0;
};

// The block must outlive the archive handle; the file name is ignored.
void FillMemoryFuncs(zlib_filefunc64_def* funcs, const ZipMemoryBlock* block);
