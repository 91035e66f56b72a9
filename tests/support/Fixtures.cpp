/*
 * Builds Windows paths to files under the Linux trees named by two environment variables, and
 * reads skin files from there. The archive and skin helpers go through BuildTreePath, which shares
 * TreePath with SourceTreePath. Ticks joins a FILETIME's halves into one number that can be
 * compared directly.
 */
#include "support/Fixtures.h"

#include <cstdlib>
#include <cstring>

#include "kit/base/CodePage.h"
#include "kit/base/PathText.h"

#include "support/Files.h"

namespace {

// The folder the environment variable names (a Linux path), seen through drive Z:.
std::wstring TreePath(const char* variable, const std::wstring& relative) {
    const char* root = std::getenv(variable);
    // "/home/t/build" and "a.zip" give "Z:\home\t\build\a.zip"; an unset variable counts as an
    // empty root.
    std::wstring path =
        L"Z:" + CodePageToWide(CP_UTF8, root ? root : "", root ? std::strlen(root) : 0);
    UnifyPathSeparators(path, L'\\');
    return path + L"\\" + relative;
}

}  // namespace

std::wstring BuildTreePath(const std::wstring& relative) {
    return TreePath("KX_BINARY_DIR", relative);
}

std::wstring SourceTreePath(const std::wstring& relative) {
    return TreePath("KX_SOURCE_DIR", relative);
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
    // The third field is the day of the week, which the conversion ignores.
    SYSTEMTIME local = {2020, 5, 0, 17, 12, 0, 0, 0};
    FILETIME localTime, utc;
    SystemTimeToFileTime(&local, &localTime);
    // The result depends on the machine's time zone: at UTC+8, noon becomes 04:00 UTC.
    LocalFileTimeToFileTime(&localTime, &utc);
    return Ticks(utc);
}
