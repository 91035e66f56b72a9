#pragma once
// Where the generated test archives are, and fresh folders to write into.
#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

inline std::wstring FixtureArchive(const wchar_t* name) {
    const char* binary = std::getenv("KX_BINARY_DIR");
    std::wstring path = L"Z:";
    for (const char* p = binary ? binary : ""; *p; ++p)
        path += *p == '/' ? L'\\' : static_cast<wchar_t>(*p);
    return path + L"\\fixtures\\zip\\" + name;
}

// A new, empty folder in the prefix's temporary folder (the prefix is fresh
// for every test run).
inline std::wstring FreshFolder(const std::wstring& name) {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring folder = std::wstring(temp) + L"kxtest\\" + name;
    std::filesystem::create_directories(folder);
    return folder;
}

inline std::vector<unsigned char> ReadWholeFile(const std::wstring& path) {
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in),
                                      std::istreambuf_iterator<char>());
}

inline std::string ReadText(const std::wstring& path) {
    const std::vector<unsigned char> bytes = ReadWholeFile(path);
    return std::string(bytes.begin(), bytes.end());
}

inline bool PathExists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

inline ULONGLONG Ticks(const FILETIME& time) {
    return (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

// 2020-05-17 12:00:00 as the test archives' DOS time, read as local time.
inline ULONGLONG FixtureDosTimeUtc() {
    SYSTEMTIME local = {2020, 5, 0, 17, 12, 0, 0, 0};
    FILETIME localTime, utc;
    SystemTimeToFileTime(&local, &localTime);
    LocalFileTimeToFileTime(&localTime, &utc);
    return Ticks(utc);
}
