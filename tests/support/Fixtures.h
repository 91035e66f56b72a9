#pragma once
// The fixtures that tools/ writes into the build tree at build time (archives
// in fixtures\zip, the test skin in fixtures\skin), reached through Wine's
// drive Z:, which is the Linux root. The build tree comes from KX_BINARY_DIR.
#include <windows.h>

#include <string>
#include <vector>

// Windows path of a file under the build tree (KX_BINARY_DIR) or the source
// tree (KX_SOURCE_DIR).
std::wstring BuildTreePath(const std::wstring& relative);
std::wstring SourceTreePath(const std::wstring& relative);
std::wstring FixtureArchive(const std::wstring& name);
std::wstring SkinFixturePath(const std::wstring& name);
// The skin file's bytes; empty when it cannot be read.
std::vector<unsigned char> ReadSkinFixture(const std::wstring& name);

ULONGLONG Ticks(const FILETIME& time);
// 2020-05-17 12:00:00, the test archives' DOS time, read as local time.
ULONGLONG FixtureDosTimeUtc();
