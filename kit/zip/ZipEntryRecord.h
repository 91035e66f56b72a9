#pragma once
// What an archive says about one entry, in Windows terms.
#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "kit/base/KitString.h"

struct ZipEntry {
    int index = -1;
    CKitString name;  // the stored name decoded from UTF-8, as it stands
    bool isFolder = false;
    DWORD attributes = 0;  // FILE_ATTRIBUTE_* bits: read-only, hidden, system, archive, directory
    FILETIME creationTime = {};
    FILETIME lastAccessTime = {};
    FILETIME lastWriteTime = {};
    int method = 0;
    bool encrypted = false;
    std::uint64_t compressedSize = 0;
    std::uint64_t size = 0;
};

// Hosts 0, 7, 11 and 14 (DOS, Mac, NTFS, VFAT) keep DOS bits in the low byte;
// every other host keeps a Unix mode in the upper half.
void SetEntryAttributes(ZipEntry& entry, unsigned long versionMadeBy,
                        unsigned long externalAttributes);

// The DOS date and time are local time; an extended-timestamp ("UT") field in
// the local extra data replaces each time it carries.
void SetEntryTimes(ZipEntry& entry, unsigned long dosDateTime, const unsigned char* localExtra,
                   std::size_t extraLength);

FILETIME FileTimeFromUnixSeconds(std::int32_t seconds);
