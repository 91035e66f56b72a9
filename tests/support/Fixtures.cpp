#include "support/Fixtures.h"

#include <cstdlib>

#include "support/Files.h"

std::wstring BuildTreePath(const std::wstring& relative) {
    const char* build = std::getenv("KX_BINARY_DIR");
    std::wstring path = L"Z:";
    for (const char* p = build ? build : ""; *p; ++p)
        path += *p == '/' ? L'\\' : static_cast<wchar_t>(*p);
    return path + L"\\" + relative;
}

std::wstring FixtureArchive(const std::wstring& name) {
    return BuildTreePath(L"fixtures\\zip\\" + name);
}

std::wstring SkinFixturePath(const std::wstring& name) {
    return BuildTreePath(L"fixtures\\skin\\" + name);
}

std::vector<unsigned char> ReadSkinFixture(const std::wstring& name) {
    const std::string bytes = ReadBytes(SkinFixturePath(name));
    return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

ULONGLONG Ticks(const FILETIME& time) {
    return (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

ULONGLONG FixtureDosTimeUtc() {
    SYSTEMTIME local = {2020, 5, 0, 17, 12, 0, 0, 0};
    FILETIME localTime, utc;
    SystemTimeToFileTime(&local, &localTime);
    LocalFileTimeToFileTime(&localTime, &utc);
    return Ticks(utc);
}
