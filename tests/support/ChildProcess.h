#pragma once
// Child processes of a test: programs built beside the test executable.
#include <windows.h>

#include <string>

#include "kit/base/ScopedHandle.h"

// The program of that file name in the running test's own folder.
std::wstring SiblingProgram(const std::wstring& fileName);

// A started child; its handles are closed (and a child still running is
// ended) when the object goes.
class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // program may be empty: the command line's first word names it then.
    bool Start(const std::wstring& program, const std::wstring& commandLine);
    // The exit code, or -2 when the child has not ended in time (it is then
    // ended with code 1).
    long Wait(DWORD timeoutMs = INFINITE);
    DWORD Id() const { return GetProcessId(process_.Get()); }
    // True once the child has ended; a running child is left alone.
    bool HasEnded() const { return WaitForSingleObject(process_.Get(), 0) == WAIT_OBJECT_0; }

private:
    CScopedHandle process_;
    CScopedHandle thread_;
};

// Runs a program to its end: its exit code, -1 when it cannot start, or -2
// when it has not ended in time.
long RunAndWait(const std::wstring& program, const std::wstring& commandLine,
                DWORD timeoutMs = INFINITE);
