/*
 * Makes and removes folders, reads and writes whole files, links folders through the Wine host,
 * and catches a C stream's output in a temporary file. ScratchFolder keeps one FreshFolder for its
 * lifetime, and StreamCapture swaps the descriptor under the stream, then reads the file with
 * ReadBytes. File errors are not reported: a read gives empty bytes and a write gives nothing.
 */
#include "support/Files.h"

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>
#include <shlobj.h>

#include <atomic>

#include "kit/base/ScopedHandle.h"
#include "support/ChildProcess.h"

std::wstring FreshFolder(const std::wstring& name) {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const std::wstring folder = std::wstring(temp) + L"kxtest\\" + name;
    // Removing first keeps files of an earlier run with the same name out of the new folder.
    RemoveTree(folder);
    SHCreateDirectoryExW(nullptr, folder.c_str(), nullptr);
    return folder;
}

ScratchFolder::ScratchFolder() {
    // The process id separates test programs running at once, the counter the objects within one:
    // process 812 makes scratch-812-0, then scratch-812-1.
    static std::atomic<int> counter{0};
    path_ = FreshFolder(L"scratch-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                        std::to_wstring(counter++));
}

ScratchFolder::~ScratchFolder() {
    RemoveTree(path_);
}

bool Exists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool IsFolder(const std::wstring& path) {
    DWORD attributes = GetFileAttributesW(path.c_str());
    // The failure value has all bits set, the directory bit too, so it must be ruled out first.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string ReadBytes(const std::wstring& path) {
    // Sharing for writing lets the file be read while another process has it open to append, as
    // VerbRecord needs.
    const CScopedHandle file(CreateFileW(path.c_str(), GENERIC_READ,
                                         FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                         0, nullptr));
    if (!file) return {};
    std::string bytes;
    char chunk[4096];
    DWORD got = 0;
    // The end of the file is a successful read of zero bytes. A read that fails midway returns
    // what came before it.
    while (ReadFile(file.Get(), chunk, sizeof chunk, &got, nullptr) && got > 0)
        bytes.append(chunk, got);
    return bytes;
}

void WriteBytes(const std::wstring& path, const std::string& bytes) {
    const CScopedHandle file(
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    if (!file) return;
    DWORD written = 0;
    WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

void RemoveTree(const std::wstring& path) {
    // c_str() supplies the second NUL after the one added here.
    std::wstring from = path + L'\0';  // the shell wants a double-NUL list
    SHFILEOPSTRUCTW op = {};
    op.wFunc = FO_DELETE;
    op.pFrom = from.c_str();
    op.fFlags = FOF_NO_UI;
    SHFileOperationW(&op);
}

namespace {

std::string UnixPath(const std::wstring& path) {
    using ToUnix = char*(__cdecl*)(const wchar_t*);
    // Wine's kernel32 exports this function and Windows' does not; there the result is empty and
    // MakeFolderLink returns false.
    auto toUnix = reinterpret_cast<ToUnix>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32"), "wine_get_unix_file_name")));
    if (!toUnix) return {};
    char* unixPath = toUnix(path.c_str());
    if (!unixPath) return {};
    std::string result(unixPath);
    // Wine allocates the name on the process heap, so it is freed there once copied.
    HeapFree(GetProcessHeap(), 0, unixPath);
    return result;
}

}  // namespace

bool MakeFolderLink(const std::wstring& link, const std::wstring& target) {
    // The link does not exist yet, so only its folder has a Unix name.
    std::wstring parent = link.substr(0, link.rfind(L'\\'));
    std::wstring name = link.substr(link.rfind(L'\\') + 1);
    std::string unixParent = UnixPath(parent), unixTarget = UnixPath(target);
    if (unixParent.empty() || unixTarget.empty()) return false;
    std::wstring command = L"ln -s \"" + std::wstring(unixTarget.begin(), unixTarget.end()) +
                           L"\" \"" + std::wstring(unixParent.begin(), unixParent.end()) + L"/" +
                           name + L"\"";
    // Wine starts a host program detached, without a handle to wait on.
    if (RunAndWait(L"Z:\\bin\\ln", command) == -1) return false;
    // The link's appearance is the only sign of success: up to 500 looks, 10 ms apart, about 5 s
    // in all.
    for (int i = 0; i < 500 && !Exists(link); ++i) Sleep(10);
    return Exists(link);
}

std::string Cp936Line(const wchar_t* text) {
    char bytes[512] = {};
    WideCharToMultiByte(936, 0, text, -1, bytes, sizeof bytes, nullptr, nullptr);
    return std::string(bytes) + "\r\n";
}

StreamCapture::StreamCapture(std::FILE* stream) : stream_(stream) {
    wchar_t temp[MAX_PATH] = {}, name[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    GetTempFileNameW(temp, L"cap", 0, name);
    file_ = name;
    // Output buffered so far belongs to the old target and must leave before the swap.
    std::fflush(stream_);
    int target = _wopen(name, _O_WRONLY | _O_TRUNC | _O_TEXT);
    // saved_ stays -1 here, so Take() returns nothing and leaves the stream alone.
    if (target < 0) return;
    // The duplicate keeps the original target open while the file takes over the stream's
    // descriptor number; target is then a spare and is closed.
    saved_ = _dup(_fileno(stream_));
    _dup2(target, _fileno(stream_));
    _close(target);
}

StreamCapture::~StreamCapture() {
    // Restoring the stream also closes the file, which must happen before it can be deleted.
    Take();
    DeleteFileW(file_.c_str());
}

std::string StreamCapture::Take() {
    if (saved_ < 0) return {};
    // The flush must come while the descriptor still names the file, or the last output would go
    // to the restored target. Setting saved_ to -1 makes a second call, such as the destructor's,
    // return nothing.
    std::fflush(stream_);
    _dup2(saved_, _fileno(stream_));
    _close(saved_);
    saved_ = -1;
    return ReadBytes(file_);
}
