/*
 * Translates raw ZIP header fields into the Windows attributes and file times of a ZipEntry.
 * Attributes depend on the host that made the entry; times start from the DOS stamp and are then
 * overwritten, one by one, by those found in the local extra data.
 */
#include "kit/zip/ZipEntryRecord.h"

namespace {

constexpr unsigned kExtendedTimestampId = 0x5455;  // "UT"

bool IsDosHost(unsigned host) {
    return host == 0 || host == 7 || host == 11 || host == 14;
}

unsigned ReadLittle16(const unsigned char* p) {
    return p[0] | (p[1] << 8);
}

std::int32_t ReadLittle32(const unsigned char* p) {
    // The top byte is widened to unsigned before the shift, as a value from 0x80 up would overflow
    // an int. Bytes FF FF FF FF give -1.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) | (p[1] << 8) | (p[2] << 16) |
                                     (static_cast<std::uint32_t>(p[3]) << 24));
}

}  // namespace

void SetEntryAttributes(ZipEntry& entry, unsigned long versionMadeBy,
                        unsigned long externalAttributes) {
    // The host is the high byte: 0x0314 gives 3, which takes the Unix branch below.
    const unsigned host = (versionMadeBy >> 8) & 0xFF;
    if (IsDosHost(host)) {
        const DWORD dos = externalAttributes & 0xFF;
        entry.isFolder = (dos & FILE_ATTRIBUTE_DIRECTORY) != 0;
        entry.attributes =
            dos & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                   FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_ARCHIVE);
        return;
    }
    // The upper 16 bits hold a Unix mode. A file with mode 0100444 gives 0x81240000: bits 30 and
    // 23 are clear, so it becomes an archive, read-only file.
    entry.isFolder = (externalAttributes & (1ul << 30)) != 0;
    const bool writable = (externalAttributes & (1ul << 23)) != 0;
    entry.attributes = FILE_ATTRIBUTE_ARCHIVE | (writable ? 0 : FILE_ATTRIBUTE_READONLY) |
                       (entry.isFolder ? FILE_ATTRIBUTE_DIRECTORY : 0);
}

FILETIME FileTimeFromUnixSeconds(std::int32_t seconds) {
    // Counts 100-nanosecond ticks from 1601. The sum stays positive even for the lowest 32-bit
    // value, so times before 1970 convert too.
    const std::uint64_t ticks = (static_cast<std::int64_t>(seconds) + 11644473600ll) * 10000000ull;
    FILETIME time;
    time.dwLowDateTime = static_cast<DWORD>(ticks);
    time.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
    return time;
}

void SetEntryTimes(ZipEntry& entry, unsigned long dosDateTime, const unsigned char* localExtra,
                   std::size_t extraLength) {
    // A DOS stamp that does not convert leaves all three times at zero.
    FILETIME local = {};
    FILETIME utc = {};
    if (DosDateTimeToFileTime(HIWORD(dosDateTime), LOWORD(dosDateTime), &local))
        LocalFileTimeToFileTime(&local, &utc);
    entry.creationTime = entry.lastAccessTime = entry.lastWriteTime = utc;

    std::size_t at = 0;
    while (localExtra && at + 4 <= extraLength) {
        const unsigned id = ReadLittle16(localExtra + at);
        const std::size_t length = ReadLittle16(localExtra + at + 2);
        const unsigned char* field = localExtra + at + 4;
        // A record that claims more bytes than remain ends the walk before its data is read.
        if (at + 4 + length > extraLength) break;
        if (id == kExtendedTimestampId && length >= 1) {
            // Flags bits 0, 1, 2: modification, access, creation, in that order.
            FILETIME* targets[] = {&entry.lastWriteTime, &entry.lastAccessTime,
                                   &entry.creationTime};
            std::size_t offset = 1;
            for (int bit = 0; bit < 3; ++bit) {
                // An absent stamp takes no space: flags 5 put modification at offset 1 and
                // creation at offset 5, and access keeps the DOS time.
                if (!(field[0] & (1 << bit))) continue;
                if (offset + 4 > length) break;
                *targets[bit] = FileTimeFromUnixSeconds(ReadLittle32(field + offset));
                offset += 4;
            }
        }
        at += 4 + length;
    }
}
