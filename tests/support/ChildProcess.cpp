/*
 * Starts a program with CreateProcessW, holds its process and thread handles in the object, and
 * reports its end as one number. Wait needs a Start that returned true, the order RunAndWait keeps
 * on a local object.
 */
#include "support/ChildProcess.h"

// For "C:\t\a.exe" rfind gives 4, so the first five characters, "C:\t\", stay and the file name
// follows.
std::wstring SiblingProgram(const std::wstring& fileName) {
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    const std::wstring path(self);
    return path.substr(0, path.rfind(L'\\') + 1) + fileName;
}

ChildProcess::~ChildProcess() {
    if (process_ && WaitForSingleObject(process_.Get(), 0) == WAIT_TIMEOUT)
        TerminateProcess(process_.Get(), 1);
}

bool ChildProcess::Start(const std::wstring& program, const std::wstring& commandLine) {
    // CreateProcessW may write into its command line buffer, so it gets a copy, not the caller's
    // string.
    std::wstring line = commandLine;
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started = {};
    if (!CreateProcessW(program.empty() ? nullptr : program.c_str(), &line[0], nullptr, nullptr,
                        FALSE, 0, nullptr, nullptr, &startup, &started))
        return false;
    process_.Reset(started.hProcess);
    thread_.Reset(started.hThread);
    return true;
}

long ChildProcess::Wait(DWORD timeoutMs) {
    if (WaitForSingleObject(process_.Get(), timeoutMs) != WAIT_OBJECT_0) {
        TerminateProcess(process_.Get(), 1);
        return -2;
    }
    DWORD code = 0;
    GetExitCodeProcess(process_.Get(), &code);
    return static_cast<long>(code);
}

long RunAndWait(const std::wstring& program, const std::wstring& commandLine, DWORD timeoutMs) {
    ChildProcess child;
    if (!child.Start(program, commandLine)) return -1;
    return child.Wait(timeoutMs);
}
