/*
 * Runs the shell's taskbar verbs on a path and reduces the answer to success or failure. The two
 * functions that take a link name first build its full path in a fixed MAX_PATH buffer, and a
 * piece that does not fit ends the call before the shell is involved. The two that take a path
 * pass it straight on.
 */
#include "foundation/KxTaskbarPin.h"

#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cwchar>

#include "foundation/KxConsoleLine.h"
#include "foundation/KxShellLink.h"

namespace {

// Starts with a backslash because SHGetFolderPathW returns the folder without one, and ends with
// one so that the link name can follow directly.
const wchar_t kPinnedFolder[] =
    L"\\Microsoft\\Internet Explorer\\Quick Launch\\User Pinned\\TaskBar\\";
const wchar_t kLinkExtension[] = L".lnk";

// Appends only when the whole text fits with its terminator; the buffer is
// unchanged otherwise. Checked here rather than by wcscat_s, whose failure
// would go to the run-time library's invalid-parameter handler.
bool AppendBounded(wchar_t (&buffer)[MAX_PATH], const wchar_t* text) {
    std::size_t used = wcsnlen(buffer, MAX_PATH);
    std::size_t added = wcslen(text);
    // The first test keeps the subtraction from wrapping. The room left must also hold the
    // terminator: with 250 characters used, 9 more fit and 10 are refused.
    if (used >= MAX_PATH || added >= MAX_PATH - used) return false;
    wmemcpy(buffer + used, text, added + 1);
    return true;
}

bool ShellVerb(const wchar_t* verb, const wchar_t* path, int show) {
    // The returned HINSTANCE is only a number in disguise, so it is compared as an integer.
    INT_PTR result =
        reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, verb, path, nullptr, nullptr, show));
    return result > 32;
}

}  // namespace

int PinToTaskbar(const wchar_t* target, const wchar_t* workingFolder, const wchar_t* description,
                 const wchar_t* linkName, const wchar_t* iconFile, int iconIndex) {
    wchar_t linkPath[MAX_PATH] = {};
    // The temp path comes back ending in a backslash, so the link name is appended without a
    // separator.
    DWORD tempLength = GetTempPathW(MAX_PATH, linkPath);
    // A failed or over-long temp folder cannot take the link either.
    if (tempLength == 0 || tempLength >= MAX_PATH || !AppendBounded(linkPath, linkName) ||
        !AppendBounded(linkPath, kLinkExtension)) {
        WriteConsoleLine(stderr, L"指定的可执行文件路径或图标名称太长！");
        return 0;
    }
    int written = CreateLinkFile(target, workingFolder, description, iconFile, iconIndex, linkPath);
    if (written) {
        if (!ShellVerb(L"TaskbarPin", linkPath, SW_SHOW)) {
            WriteConsoleLine(stderr, L"无法将快捷方式固定到任务栏！");
        }
        DeleteFileW(linkPath);
    }
    return written;
}

bool PinFileToTaskbar(const wchar_t* path) {
    return ShellVerb(L"taskbarpin", path, SW_HIDE);
}

bool UnpinFileFromTaskbar(const wchar_t* path) {
    return ShellVerb(L"taskbarunpin", path, SW_HIDE);
}

int UnpinFromTaskbar(const wchar_t* linkName) {
    wchar_t linkPath[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, linkPath)) ||
        !AppendBounded(linkPath, kPinnedFolder) || !AppendBounded(linkPath, linkName) ||
        !AppendBounded(linkPath, kLinkExtension)) {
        WriteConsoleLine(stderr, L"指定的图标名称太长！");
        return 0;
    }
    if (!ShellVerb(L"TaskbarUnPin", linkPath, SW_SHOW)) {
        WriteConsoleLine(stderr, L"无法删除指定的图标！");
        return 0;
    }
    return 1;
}
