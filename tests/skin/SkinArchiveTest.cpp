// The skin archive as setup.exe embeds it: its entries, its images and their
// sizes, the markup file's form, the folder copy, and the size limit.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "SkinTestSupport.h"
#include "kit/core/PaintManagerUI.h"
#include "kit/zip/ZipArchive.h"

namespace {

// The comparison below is "less or equal", so an archive of exactly 307200 bytes still passes.
constexpr std::size_t kArchiveLimit = 300 * 1024;
// Written with a backslash, while the archive's own entry names use a forward slash. Names built
// from this prefix therefore also test that the kit's lookup matches the two forms.
const wchar_t kImageFolder[] = L"Install_and_uninstall\\";

// Reads one file through the kit's own lookup. The check is an EXPECT because an ASSERT cannot be
// used in a function that returns a value. After a failed load the caller goes on with whatever is
// in the vector, so a test that indexes into it must check the size first.
std::vector<unsigned char> ReadSkinFile(const CKitString& name) {
    std::vector<unsigned char> bytes;
    EXPECT_TRUE(CPaintManagerUI::LoadResourceFile(name, bytes)) << name.GetData();
    return bytes;
}

// Joins four bytes, highest first, as PNG stores its numbers: 00 00 02 BC gives 700. The caller
// must make sure that at + 3 lies inside the vector.
unsigned BigEndian(const std::vector<unsigned char>& b, std::size_t at) {
    return b[at] << 24 | b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3];
}

}  // namespace

TEST(SkinArchive, EmbeddedAsBuiltInLanguage2052AndSmall) {
    const std::vector<unsigned char> embedded = EmbeddedSkinBytes();
    // Checked first because a file that cannot be read also comes back as an empty vector, and two
    // empty vectors would compare as equal.
    ASSERT_FALSE(embedded.empty());
    EXPECT_EQ(embedded, ReadWholeFile(BuiltSkinPath(L"skin.zip")));
    EXPECT_LE(embedded.size(), kArchiveLimit);
    // The kit reads the markup straight from the resource.
    EXPECT_EQ(ReadSkinFile(L"KXMainFrame.xml"),
              ReadWholeFile(SourcePath(L"resources\\skin\\KXMainFrame.xml")));
}

TEST(SkinArchive, HoldsTheMarkupTheFolderEntryAndTheDrawnImagesOnly) {
    const std::vector<unsigned char> embedded = EmbeddedSkinBytes();
    CZipArchive archive;
    // The archive is opened on the vector's memory. The vector is declared before the archive, so
    // it is destroyed after it.
    ASSERT_TRUE(archive.OpenMemory(embedded.data(), embedded.size()));
    // The complete list of allowed names: the markup, the folder entry with its closing slash, and
    // one name for each row of kSkinImages. An image added to the skin needs a row in that table,
    // or the final comparison fails.
    std::set<std::wstring> expected{L"KXMainFrame.xml", L"Install_and_uninstall/"};
    for (std::size_t i = 0; i < kSkinImageCount; ++i)
        expected.insert(std::wstring(L"Install_and_uninstall/") + kSkinImages[i].name);

    // A set, so the order of the entries in the archive does not matter.
    std::set<std::wstring> found;
    for (int i = 0; i < archive.GetEntryCount(); ++i) {
        ZipEntry entry;
        ASSERT_TRUE(archive.GetEntry(i, entry));
        found.insert(entry.name.Str());
        EXPECT_FALSE(entry.encrypted);
        if (entry.isFolder)
            EXPECT_EQ(entry.method, 0) << "folder entries are stored";
        else
            EXPECT_EQ(entry.method, 8) << "files are deflated";
        if (entry.isFolder) continue;
        // The folder beside the installer holds the same files.
        std::vector<unsigned char> packed;
        ASSERT_TRUE(archive.ExtractToMemory(i, packed));
        // Turns the entry name into a Windows path: "Install_and_uninstall/btn_install.png" is
        // compared with resources\installSkin\Install_and_uninstall\btn_install.png in the build
        // tree.
        CKitString local = entry.name;
        local.Replace(L"/", L"\\");
        EXPECT_EQ(ReadWholeFile(BuiltSkinPath(CKitString(L"installSkin\\") + local)), packed)
            << entry.name.GetData();
    }
    // Compared after the loop, so that a missing entry and an unexpected one both show up in the
    // same message.
    EXPECT_EQ(found, expected);
}

TEST(SkinArchive, EveryImageIsFoundByTheLookupRuleAsAnRgbaPngOfItsSize) {
    CPaintManagerUI manager;
    for (std::size_t i = 0; i < kSkinImageCount; ++i) {
        const SkinImage& image = kSkinImages[i];
        SCOPED_TRACE(image.name);
        const CKitString name = CKitString(kImageFolder) + image.name;
        const std::vector<unsigned char> png = ReadSkinFile(name);
        // A PNG starts with 8 bytes of signature and a 25-byte IHDR chunk, 33 in all. This must
        // hold before the fixed offsets below are read, the highest of which is 25.
        ASSERT_GE(png.size(), 33u);
        // The chunk's type follows the signature and a 4-byte length, so it is at 12. Its data
        // starts at 16 with the width, then the height at 20, the bit depth at 24 and the colour
        // type at 25.
        EXPECT_EQ(std::string(png.begin() + 12, png.begin() + 16), "IHDR");
        EXPECT_EQ(BigEndian(png, 16), static_cast<unsigned>(image.width));
        EXPECT_EQ(BigEndian(png, 20), static_cast<unsigned>(image.height));
        EXPECT_EQ(png[24], 8) << "8 bits a channel";
        EXPECT_EQ(png[25], 6) << "red, green, blue and alpha";
        // The header has been checked in the raw bytes. This goes through the kit's decoder as
        // well, so the stored size and the size the kit works with must both match the table.
        const CImageData* decoded = manager.GetImage(name, 0);
        ASSERT_NE(decoded, nullptr);
        EXPECT_EQ(decoded->width, image.width);
        EXPECT_EQ(decoded->height, image.height);
    }
    // Case and separators as the markup may write them.
    EXPECT_EQ(ReadSkinFile(L"install_and_uninstall\\BTN_INSTALL.PNG"),
              ReadSkinFile(L"Install_and_uninstall/btn_install.png"));
}

TEST(SkinArchive, EveryImageTheMarkupNamesInTheFolderIsThere) {
    const std::vector<unsigned char> bytes = ReadSkinFile(L"KXMainFrame.xml");
    const std::string markup(bytes.begin(), bytes.end());
    const std::string prefix = "Install_and_uninstall\\";
    int named = 0;
    for (std::size_t at = markup.find(prefix); at != std::string::npos;
         at = markup.find(prefix, at + 1)) {
        // A name runs from the folder prefix to the next ".png". The prefix has 22 characters, so
        // for btn_install.png the extension is found 33 after the start, and adding its own 4
        // gives a name of 37.
        const std::size_t end = markup.find(".png", at);
        ASSERT_NE(end, std::string::npos);
        const std::string name = markup.substr(at, end + 4 - at);
        std::vector<unsigned char> image;
        const std::wstring wide(name.begin(), name.end());  // the names are ASCII
        EXPECT_TRUE(CPaintManagerUI::LoadResourceFile(wide.c_str(), image)) << name;
        ++named;
    }
    // Without this the test would pass on a markup in which the prefix never occurs, as the loop
    // would not run once.
    EXPECT_GT(named, 0);
}

TEST(SkinArchive, MarkupIsUtf8WithADeclarationAndCrlfLineEnds) {
    const std::vector<unsigned char> bytes = ReadSkinFile(L"KXMainFrame.xml");
    const std::string markup(bytes.begin(), bytes.end());
    ASSERT_FALSE(markup.empty());
    // Searching backwards from position 0 can match at the very start or not at all, which makes
    // this a test for a prefix.
    EXPECT_EQ(markup.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n", 0), 0u)
        << "a declaration first, no byte-order mark";
    for (std::size_t at = markup.find('\n'); at != std::string::npos;
         at = markup.find('\n', at + 1))
        ASSERT_TRUE(at > 0 && markup[at - 1] == '\r') << "bare line feed at byte " << at;
    // With no output buffer the call returns the length needed. The flag makes it return 0 at the
    // first invalid sequence instead of replacing it.
    EXPECT_GT(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, markup.data(),
                                  static_cast<int>(markup.size()), nullptr, 0),
              0);
}
