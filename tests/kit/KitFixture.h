#pragma once
// The test skin that fixtures/make_skin_fixtures.py writes into the build tree.
#include <windows.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kit/base/KitString.h"

// Windows path of a file of the test skin (Wine's drive Z: is the Linux root).
inline CKitString SkinFixturePath(const wchar_t* name) {
    const char* build = std::getenv("KX_BINARY_DIR");
    CKitString path = L"Z:";
    for (const char* p = build ? build : ""; *p; ++p)
        path += static_cast<wchar_t>(*p == '/' ? '\\' : *p);
    return path + L"\\tests\\kit\\skin_fixture\\" + name;
}

inline std::vector<unsigned char> ReadSkinFixture(const wchar_t* name) {
    std::ifstream file(SkinFixturePath(name).GetData(), std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(file), {});
}
