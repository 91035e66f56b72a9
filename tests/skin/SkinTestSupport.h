#pragma once
// What the skin's suites share: the skin archive of this executable handed to
// the kit once (with GDI+ up), the built files of the skin in the build tree,
// and rectangle comparison.
#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

#include "kit/base/KitString.h"

// Windows path of a file under the build tree.
CKitString BuildPath(const wchar_t* relative);
// Windows path of a file under the build tree's resources/ folder.
CKitString BuiltSkinPath(const wchar_t* relative);
// Windows path of a file under the source tree.
CKitString SourcePath(const wchar_t* relative);
std::vector<unsigned char> ReadWholeFile(const CKitString& path);

// The bytes of this executable's "KXZIPRES" 112 resource in language 2052
// (empty when it is missing), as it lies in memory.
std::vector<unsigned char> EmbeddedSkinBytes();

::testing::AssertionResult RectIs(const RECT& rc, LONG l, LONG t, LONG r, LONG b);

// The images the installer draws, under "Install_and_uninstall/", with their sizes.
struct SkinImage {
    const wchar_t* name;
    int width;
    int height;
};
extern const SkinImage kSkinImages[];
extern const std::size_t kSkinImageCount;
