// The executable's icon group 101 and manifest, and the shortcut icon file
// shipped beside the installer: nine 32-bit images of the listed sizes each.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "resources/KxResourceIds.h"
#include "SkinTestSupport.h"
#include "kit/base/ScopedHandle.h"

namespace {

// Both directories must list their images in this order, because entry i is compared with
// kSizes[i]. The tests assert a count of nine before they loop, which keeps the index inside the
// array.
const int kSizes[] = {256, 128, 96, 72, 64, 48, 32, 24, 16};

#pragma pack(push, 2)
// The packing gives the structs the exact size of the stored records, 16 bytes here and 14 for the
// group entry. With default alignment the group entry would be padded to 16, and the loop that
// steps by sizeof(entry) would read each entry after the first from the wrong place.
struct IconDirEntry {  // an entry of an .ico file's directory
    BYTE width, height, colours, reserved;
    WORD planes, bitCount;
    DWORD bytes, offset;
};
// Differs from the file's entry in its last field: the image is a separate RT_ICON resource, so an
// id takes the place of the offset.
struct GroupIconEntry {  // an entry of an RT_GROUP_ICON resource
    BYTE width, height, colours, reserved;
    WORD planes, bitCount;
    DWORD bytes;
    WORD id;
};
#pragma pack(pop)

// Finds a resource of the running executable. A missing one gives null and, when asked for, a size
// of 0. The memory belongs to the loaded module and must not be freed.
const void* Resource(LPCWSTR type, LPCWSTR name, DWORD* size = nullptr) {
    const HMODULE module = GetModuleHandleW(nullptr);
    const HRSRC found = FindResourceW(module, name, type);
    const HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    if (size != nullptr) *size = found ? SizeofResource(module, found) : 0;
    return loaded ? LockResource(loaded) : nullptr;
}

// The image data of one icon: a PNG for 256, otherwise a 32-bit DIB of that size.
void ExpectImage(const unsigned char* data, DWORD bytes, int size) {
    // Covers the four signature bytes and the header copied below. A failure here leaves this
    // helper alone; the calling test goes on with its next size.
    ASSERT_GE(bytes, sizeof(BITMAPINFOHEADER));
    // A 256 image that is not a PNG is not rejected: it falls through and must then pass as a DIB.
    if (size == 256 && std::memcmp(data, "\x89PNG", 4) == 0) return;
    BITMAPINFOHEADER header;
    // Copied out because the data may start at an address that is not aligned for the struct.
    std::memcpy(&header, data, sizeof(header));
    EXPECT_EQ(header.biWidth, size);
    // The header counts the rows of the colour picture and of the mask together, so a 48 icon has
    // a height of 96.
    EXPECT_EQ(header.biHeight, size * 2);  // colour and mask
    EXPECT_EQ(header.biBitCount, 32);
}

}  // namespace

TEST(SkinIcon, GroupHoldsNineThirtyTwoBitImagesOfTheListedSizes) {
    const auto* group =
        static_cast<const unsigned char*>(Resource(RT_GROUP_ICON, MAKEINTRESOURCEW(KX_IDI_SETUP)));
    ASSERT_NE(group, nullptr);
    WORD count;
    // Three WORDs come before the entries, and the count is the last of them, at offset 4. The
    // entries therefore start at 6.
    std::memcpy(&count, group + 4, sizeof(count));
    ASSERT_EQ(count, 9);
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(kSizes[i]);
        GroupIconEntry entry;
        std::memcpy(&entry, group + 6 + i * sizeof(entry), sizeof(entry));
        // The width is one byte, which cannot hold 256, so the format writes 0 for it.
        EXPECT_EQ(entry.width == 0 ? 256 : entry.width, kSizes[i]);
        EXPECT_EQ(entry.bitCount, 32);
        DWORD bytes = 0;
        // The entry's id leads to the image itself. Its real size must agree with the one noted in
        // the group.
        const void* image = Resource(RT_ICON, MAKEINTRESOURCEW(entry.id), &bytes);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(bytes, entry.bytes);
        ExpectImage(static_cast<const unsigned char*>(image), bytes, kSizes[i]);
        // The system picks each size out of the group.
        const HICON icon =
            static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(KX_IDI_SETUP),
                                          IMAGE_ICON, kSizes[i], kSizes[i], 0));
        ASSERT_NE(icon, nullptr);
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(icon, &info));
        // GetIconInfo creates two new bitmaps that the caller has to delete. These owners do so at
        // the end of each round, after the colour bitmap has been measured.
        const CScopedGdiObject<HBITMAP> colourBits(info.hbmColor), maskBits(info.hbmMask);
        BITMAP colour{};
        GetObjectW(info.hbmColor, sizeof(colour), &colour);
        EXPECT_EQ(colour.bmWidth, kSizes[i]);
        // The icon was loaded without LR_SHARED, so it belongs to this test and has to be
        // destroyed here.
        DestroyIcon(icon);
    }
}

TEST(SkinIcon, ShortcutIconFileHoldsTheSameNineSizes) {
    const std::vector<unsigned char> file = ReadWholeFile(BuiltSkinPath(L"kx_shortcut.ico"));
    ASSERT_GE(file.size(), 6u);
    WORD type, count;
    // The file starts with the same three WORDs: a reserved one, the type, where 1 means icon, and
    // the count.
    std::memcpy(&type, file.data() + 2, sizeof(type));
    std::memcpy(&count, file.data() + 4, sizeof(count));
    EXPECT_EQ(type, 1);
    ASSERT_EQ(count, 9);
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(kSizes[i]);
        IconDirEntry entry;
        std::memcpy(&entry, file.data() + 6 + i * sizeof(entry), sizeof(entry));
        EXPECT_EQ(entry.width == 0 ? 256 : entry.width, kSizes[i]);
        EXPECT_EQ(entry.bitCount, 32);
        // Has to stop the test, since the next line forms a pointer from this offset and reads
        // there.
        ASSERT_LE(static_cast<std::size_t>(entry.offset) + entry.bytes, file.size());
        ExpectImage(file.data() + entry.offset, entry.bytes, kSizes[i]);
    }
    // Besides the checks by hand, the system itself must accept the file and load an icon from it.
    const HANDLE icon =
        LoadImageW(nullptr, BuiltSkinPath(L"kx_shortcut.ico"), IMAGE_ICON, 48, 48, LR_LOADFROMFILE);
    EXPECT_NE(icon, nullptr);
    DestroyIcon(static_cast<HICON>(icon));
}

TEST(SkinIcon, ManifestAsksForTheHighestRightsAndCommonControlsSix) {
    DWORD size = 0;
    const auto* data = static_cast<const char*>(
        Resource(RT_MANIFEST, MAKEINTRESOURCEW(1), &size));  // the process manifest
    ASSERT_NE(data, nullptr);
    // The resource has no terminating zero, so the string is built from its size.
    const std::string manifest(data, size);
    // These are compared as plain text, so a change of spacing or quotes in the manifest fails
    // here even when its meaning stays the same.
    for (const char* part : {"level=\"highestAvailable\"", "uiAccess=\"false\"",
                             "name=\"Microsoft.Windows.Common-Controls\"", "version=\"6.0.0.0\"",
                             "processorArchitecture=\"x86\""}) {
        EXPECT_NE(manifest.find(part), std::string::npos) << part;
    }
}
