#include "support/ChildProcess.h"

std::wstring SiblingProgram(const std::wstring& fileName) {
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    const std::wstring path(self);
    return path.substr(0, path.rfind(L'\\') + 1) + fileName;
}

ChildProcess::~ChildProcess() {
    if (!process_.hProcess) return;
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT)
        TerminateProcess(process_.hProcess, 1);
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
}

bool ChildProcess::Start(const std::wstring& program, const std::wstring& commandLine) {
    std::wstring line = commandLine;
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    return CreateProcessW(program.empty() ? nullptr : program.c_str(), &line[0], nullptr, nullptr,
                          FALSE, 0, nullptr, nullptr, &startup, &process_) != FALSE;
}

long ChildProcess::Wait(DWORD timeoutMs) {
    if (WaitForSingleObject(process_.hProcess, timeoutMs) != WAIT_OBJECT_0) {
        TerminateProcess(process_.hProcess, 1);
        return -2;
    }
    DWORD code = 0;
    GetExitCodeProcess(process_.hProcess, &code);
    return static_cast<long>(code);
}

long RunAndWait(const std::wstring& program, const std::wstring& commandLine, DWORD timeoutMs) {
    ChildProcess child;
    if (!child.Start(program, commandLine)) return -1;
    return child.Wait(timeoutMs);
}
