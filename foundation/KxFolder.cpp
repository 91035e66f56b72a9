/*
 * Builds paths by asking the shell for a base folder and appending fixed sub-paths, so the ini and
 * log paths both follow from the data folder. The path getters neither create nor check a folder;
 * CreateDirectoryPath does that as a separate step. The creating and deleting helpers carry on
 * past individual failures, so their results do not tell whether the work was completed.
 */
#include "foundation/KxFolder.h"

#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#include <windows.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <cwchar>

#include "kit/base/PathText.h"

namespace {

const wchar_t kProductFolder[] = L"kx";
const wchar_t kDataSubPath[] = L"\\kx\\data";
const wchar_t kLogFolder[] = L"kxlog";
const wchar_t kIniFile[] = L"kx.ini";
const wchar_t kRoamingDataSubPath[] = L"\\Roaming\\data\\kx\\data";
const wchar_t kUserIniFile[] = L"user.ini";

}  // namespace

CKitString GetSpecialFolder(int csidl) {
    wchar_t buffer[MAX_PATH] = {};
    // FALSE asks for the path without creating the folder; the zeroed buffer turns a call that
    // stores nothing into an empty string.
    SHGetSpecialFolderPathW(nullptr, buffer, csidl, FALSE);
    return CKitString(buffer, wcsnlen(buffer, MAX_PATH));
}

CKitString GetLocalAppDataFolder() {
    return GetSpecialFolder(CSIDL_LOCAL_APPDATA);
}

CKitString GetDesktopFolder() {
    return GetSpecialFolder(CSIDL_DESKTOPDIRECTORY);
}

CKitString GetDataFolder() {
    return GetLocalAppDataFolder() + kDataSubPath;
}

CKitString GetIniFolder() {
    return GetDataFolder() + L"\\" + kProductFolder;
}

CKitString GetIniFilePath() {
    return GetIniFolder() + L"\\" + kIniFile;
}

CKitString GetLogFolder() {
    return GetDataFolder() + L"\\" + kLogFolder;
}

CKitString GetDefaultInstallFolder() {
    return GetSpecialFolder(CSIDL_PROGRAM_FILES) + L"\\" + kProductFolder;
}

CKitString GetRoamingDataFolder() {
    return GetSpecialFolder(CSIDL_APPDATA) + kRoamingDataSubPath;
}

CKitString GetUserIniPath() {
    return GetRoamingDataFolder() + L"\\" + kUserIniFile;
}

CKitString GetInstallerFolder() {
    wchar_t buffer[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, buffer, MAX_PATH);
    CKitString path(buffer, wcsnlen(buffer, MAX_PATH));
    // For C:\setup\kx.exe the last backslash is at index 8, so Left(8) gives C:\setup.
    int slash = path.ReverseFind(L'\\');
    return slash < 0 ? CKitString() : path.Left(slash);
}

int CreateDirectoryPath(const CKitString& path) {
    std::wstring work = path.GetData();  // the text up to its first NUL
    if (work.empty()) return 0;
    // The loop creates a folder on reaching the separator after it, so the last folder needs one
    // too.
    if (!IsPathSeparator(work.back())) work += L'/';
    if (work.size() > MAX_PATH) return 0;  // would not fit the working buffer

    for (std::size_t i = 0; i < work.size(); ++i) {
        if (!IsPathSeparator(work[i])) continue;
        // The separator briefly becomes a terminator, so the text reads as the prefix before it:
        // C:/a/b/ is tried as C:, then C:/a, then C:/a/b.
        work[i] = L'\0';
        if (!PathFileExistsW(work.c_str())) _wmkdir(work.c_str());
        work[i] = L'/';
    }
    return 0;
}

bool DeleteFolderTree(const CKitString& folder) {
    CKitString base = folder.GetData();  // the text up to its first NUL
    // Refuses an empty path and a lone backslash before anything is listed.
    if (base.GetLength() < 2) return false;
    if (base.GetAt(base.GetLength() - 1) != L'\\') base += L'\\';

    WIN32_FIND_DATAW entry;
    HANDLE listing = FindFirstFileW((base + L"*.*").GetData(), &entry);
    if (listing == INVALID_HANDLE_VALUE) return false;
    do {
        CKitString child = base + entry.cFileName;
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            if (wcscmp(entry.cFileName, L".") == 0 || wcscmp(entry.cFileName, L"..") == 0) continue;
            // A junction or directory link leads out of the tree: drop the link only.
            if (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
                RemoveDirectoryW(child.GetData());
            } else {
                DeleteFolderTree(child);
            }
        } else {
            DeleteFileW(child.GetData());
        }
    } while (FindNextFileW(listing, &entry));
    // The search handle is closed first because it could keep the folder in use. RemoveDirectoryW
    // takes only an empty folder, so anything that survived the loop keeps this folder and its
    // parents as well.
    FindClose(listing);

    RemoveDirectoryW(folder.GetData());
    return true;
}

bool IsFileLocked(const CKitString& path) {
    // Without _O_CREAT a missing file is not created. The probe itself shuts out other opens until
    // _close.
    int fd = _wsopen(path.GetData(), _O_RDWR, _SH_DENYRW, _S_IREAD | _S_IWRITE);
    if (fd == -1) return true;
    _close(fd);
    return false;
}
