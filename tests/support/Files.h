#pragma once
// Scratch folders and byte-exact file access for tests, written with the
// system's own calls, independently of the code under test.
#include <windows.h>

#include <cstdio>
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

// A console line of the product as a text-mode stream carries it: the text's
// code-page-936 bytes, then CR LF.
std::string Cp936Line(const wchar_t* text);

// Sends what a C stream (stdout or stderr) writes into a file, in the
// stream's text mode, until Take() gives the bytes back and restores it.
// A test failure reported meanwhile lands in the capture too.
class StreamCapture {
public:
    explicit StreamCapture(std::FILE* stream);
    ~StreamCapture();
    StreamCapture(const StreamCapture&) = delete;
    StreamCapture& operator=(const StreamCapture&) = delete;

    std::string Take();

private:
    std::FILE* stream_;
    int saved_ = -1;
    std::wstring file_;
};
