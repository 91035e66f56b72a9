/*
 * Both functions create a shell link object, set its properties and write it to disk through its
 * IPersistFile interface. COM must already be initialised on the calling thread, since neither
 * does it. The return value is 1 when the save succeeded and 0 otherwise, and the interfaces
 * obtained are released on each path.
 */
#include "foundation/KxShellLink.h"

#include <windows.h>
#include <shlobj.h>

#include <cwchar>

#include "foundation/KxConsoleLine.h"

int CreateShortcut(const wchar_t* target, const wchar_t* workingFolder, const wchar_t* description,
                   const wchar_t* iconFile, const wchar_t* linkPath) {
    IShellLinkW* link = nullptr;
    HRESULT created = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_ALL, IID_IShellLinkW,
                                       reinterpret_cast<void**>(&link));
    wchar_t code[16] = {};
    // The creation result is printed in hex even on success, so a run that gets S_OK puts out the
    // line "0" first.
    swprintf(code, 16, L"%lx", static_cast<unsigned long>(created));
    WriteConsoleLine(stdout, code);
    if (FAILED(created)) {
        WriteConsoleLine(stdout, L"ERRO 1");
        return 0;
    }
    link->SetPath(target);
    link->SetDescription(description);
    link->SetIconLocation(iconFile, 0);
    link->SetWorkingDirectory(workingFolder);
    IPersistFile* file = nullptr;
    // This is a second interface on the same object with its own reference: a failure here
    // releases the link alone, later exits release both.
    if (FAILED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
        WriteConsoleLine(stdout, L"ERRO 2");
        link->Release();
        return 0;
    }
    // The setters' results are not looked at, so the save alone decides the return value. TRUE
    // makes linkPath the object's current file.
    HRESULT saved = file->Save(linkPath, TRUE);
    file->Release();
    link->Release();
    return SUCCEEDED(saved) ? 1 : 0;
}

int CreateLinkFile(const wchar_t* target, const wchar_t* workingFolder, const wchar_t* description,
                   const wchar_t* iconFile, int iconIndex, const wchar_t* linkPath) {
    IShellLinkW* link = nullptr;
    // Accepts only an in-process server, and unlike CreateShortcut prints nothing when creation
    // succeeds.
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&link)))) {
        WriteConsoleLine(stderr, L"无法创建IShellLink实例！");
        return 0;
    }
    IPersistFile* file = nullptr;
    if (FAILED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
        WriteConsoleLine(stderr, L"无法获取IPersistFile接口！");
        link->Release();
        return 0;
    }
    link->SetPath(target);
    link->SetWorkingDirectory(workingFolder);
    link->SetDescription(description);
    link->SetIconLocation(iconFile, iconIndex);
    HRESULT saved = file->Save(linkPath, TRUE);
    file->Release();
    link->Release();
    return SUCCEEDED(saved) ? 1 : 0;
}
