/*
 * Registers a verb's command in the classes registry and reads back what the recorder program
 * wrote when the shell ran it. A ClassesEntry changes the registry while it lives, so it must
 * outlast the shell call under test. VerbRecord gives the command to register and later parses the
 * record file, the only link between the two processes.
 */
#include "support/ShellVerbHandler.h"

#include <cstdio>
#include <cwchar>

#include "support/Files.h"
#include "support/Fixtures.h"

namespace {

void SetDefault(HKEY key, const std::wstring& value) {
    // The size is in bytes and includes the terminator: "ab" is stored as 6 bytes.
    RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
}

}  // namespace

ClassesEntry::ClassesEntry(const std::wstring& path, const std::wstring& value) {
    HKEY key = nullptr;
    std::size_t start = 0;
    // Keys are made level by level to learn which is the outermost new one. For "a\b\c" with only
    // "a" present, created_ becomes "a\b".
    while (start <= path.size()) {
        std::size_t end = path.find(L'\\', start);
        if (end == std::wstring::npos) end = path.size();
        std::wstring at = path.substr(0, end);
        DWORD disposition = 0;
        if (key) RegCloseKey(key);
        if (RegCreateKeyExW(HKEY_CLASSES_ROOT, at.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                            &key, &disposition) != ERROR_SUCCESS) {
            std::fprintf(stderr, "cannot create the classes key %ls\n", at.c_str());
            return;
        }
        if (disposition == REG_CREATED_NEW_KEY && created_.empty()) created_ = at;
        start = end + 1;
    }
    // Set only when every level is open. After a failure it stays empty, and the destructor just
    // deletes the levels made so far, if any.
    path_ = path;
    wchar_t old[1024] = {};
    // The last character is held back and stays zero, so old is terminated even if the stored
    // value is not.
    DWORD size = sizeof old - sizeof(wchar_t);
    hadValue_ = RegQueryValueExW(key, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(old),
                                 &size) == ERROR_SUCCESS;
    oldValue_ = old;
    SetDefault(key, value);
    RegCloseKey(key);
}

ClassesEntry::~ClassesEntry() {
    // Deleting the outermost new key takes the deeper ones and the value with it, so there is
    // nothing to restore.
    if (!created_.empty()) {
        RegDeleteTreeW(HKEY_CLASSES_ROOT, created_.c_str());
        RegDeleteKeyW(HKEY_CLASSES_ROOT, created_.c_str());
        return;
    }
    HKEY key = nullptr;
    if (path_.empty() ||
        RegOpenKeyExW(HKEY_CLASSES_ROOT, path_.c_str(), 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS)
        return;
    if (hadValue_) SetDefault(key, oldValue_);
    if (!hadValue_) RegDeleteValueW(key, nullptr);
    RegCloseKey(key);
}

std::wstring VerbRecord::HandlerCommand() const {
    const std::wstring recorder = BuildTreePath(L"tests\\support\\kx_shell_recorder.exe");
    // The shell puts the item in place of %1; the quotes keep paths with blanks whole, as the
    // recorder expects exactly two arguments.
    return L"\"" + recorder + L"\" \"" + file_ + L"\" \"%1\"";
}

std::vector<RecordedCall> VerbRecord::Calls(std::size_t count) const {
    std::vector<RecordedCall> calls;
    // Each try reads the whole file again, so the list is rebuilt from scratch. It can hold more
    // than count calls, or fewer when time runs out; a count of 0 returns at once without reading.
    for (int i = 0; i < 500 && calls.size() < count; ++i) {
        if (i) Sleep(10);
        const std::string bytes = ReadBytes(file_);
        const std::wstring text(reinterpret_cast<const wchar_t*>(bytes.data()),
                                bytes.size() / sizeof(wchar_t));
        calls.clear();
        std::size_t start = 0, end;
        // A last line without its newline is left for the next try.
        while ((end = text.find(L'\n', start)) != std::wstring::npos) {
            const std::wstring line = text.substr(start, end - start);
            const std::size_t blank = line.find(L' ');
            RecordedCall call;
            // The number ends at the first blank and the item keeps any later ones: "132 C:\a b"
            // gives 132 and "C:\a b".
            call.started = std::wcstoull(line.c_str(), nullptr, 10);
            call.item = blank == std::wstring::npos ? std::wstring() : line.substr(blank + 1);
            calls.push_back(call);
            start = end + 1;
        }
    }
    return calls;
}

std::vector<std::wstring> VerbRecord::Items(std::size_t count) const {
    std::vector<std::wstring> items;
    for (const RecordedCall& call : Calls(count)) items.push_back(call.item);
    return items;
}
