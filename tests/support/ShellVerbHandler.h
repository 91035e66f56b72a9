#pragma once
// A shell verb answered by the recorder program (ShellVerbRecorder.cpp): its
// registration as the verb's handler in the machine's classes, and what it
// received. Wine 8's shell reads the machine's classes only, not the per-user
// ones, so the keys go there (into the test prefix, as the process sees them).
// Wine's shell starts a handler and returns at once, without waiting for it,
// so the record is read with a bounded wait.
#include <windows.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

// A classes key with a default value, taken back when the object goes: the
// outermost key that had to be made is deleted, or the old value restored.
class ClassesEntry {
public:
    // Says so on the standard error when the key cannot be made.
    ClassesEntry(const std::wstring& path, const std::wstring& value);
    ~ClassesEntry();
    ClassesEntry(const ClassesEntry&) = delete;
    ClassesEntry& operator=(const ClassesEntry&) = delete;

private:
    std::wstring path_, created_, oldValue_;
    bool hadValue_ = false;
};

// One start of the recorder by the shell.
struct RecordedCall {
    std::wstring item;      // the verb's item as the handler received it
    ULONGLONG started = 0;  // the handler process's creation time, in FILETIME ticks
};

// The record file of a recorder; the file is the caller's to place and remove.
class VerbRecord {
public:
    explicit VerbRecord(std::wstring file) : file_(std::move(file)) {}

    // The recorder's command line as a verb's handler, writing to this record.
    std::wstring HandlerCommand() const;
    // The calls received, once there are at least `count` (or after 5 s).
    std::vector<RecordedCall> Calls(std::size_t count) const;
    // Their items only.
    std::vector<std::wstring> Items(std::size_t count) const;

private:
    std::wstring file_;
};
