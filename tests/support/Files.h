#pragma once
// Scratch folders and byte-exact file access for tests, written with the
// system's own calls, independently of the code under test.
#include <windows.h>

#include <string>

// The folder kxtest\<name> under the prefix's temp folder, emptied and made
// anew (parents included).
std::wstring FreshFolder(const std::wstring& name);

// A fresh folder of a name unique in the run; removed with everything in it
// when the object goes.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::wstring& Path() const { return path_; }
    std::wstring Sub(const std::wstring& relative) const { return path_ + L"\\" + relative; }

private:
    std::wstring path_;
};

bool Exists(const std::wstring& path);
bool IsFolder(const std::wstring& path);
// The file's bytes; empty when it cannot be read.
std::string ReadBytes(const std::wstring& path);
void WriteBytes(const std::wstring& path, const std::string& bytes);
// Removes a tree by the shell.
void RemoveTree(const std::wstring& path);

// Wine 8 cannot make a junction (no FSCTL_SET_REPARSE_POINT, and
// CreateSymbolicLinkW makes nothing); a host symbolic link to a folder shows
// as a directory with a reparse point, which is what a junction looks like.
bool MakeFolderLink(const std::wstring& link, const std::wstring& target);
