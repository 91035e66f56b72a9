// kx_wizard_probe: reads back what the installer left in the Wine prefix,
// through the same Windows interfaces a user's tools would use. Prints UTF-8
// "name=value" lines; exit code 2 when the thing asked for is not there.
//
//   link <file.lnk>  the shell link: target, workdir, description, icon, iconindex
//   desktop          the user's desktop folder
//   reg <subkey>     every string value of HKLM\<subkey>, read in the 64-bit
//                    view (the only view of a 32-bit Windows)
#include <windows.h>
#include <shlobj.h>

#include <string>

namespace {

void Print(const std::wstring& name, const std::wstring& value) {
    std::wstring line = name + L"=" + value + L"\n";
    int size = WideCharToMultiByte(CP_UTF8, 0, line.c_str(), int(line.size()), nullptr, 0, nullptr,
                                   nullptr);
    std::string bytes(size, '\0');
    WideCharToMultiByte(CP_UTF8, 0, line.c_str(), int(line.size()), &bytes[0], size, nullptr,
                        nullptr);
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), bytes.data(), DWORD(bytes.size()), &written,
              nullptr);
}

int ReadLink(const wchar_t* file) {
    if (GetFileAttributesW(file) == INVALID_FILE_ATTRIBUTES) return 2;
    IShellLinkW* link = nullptr;
    IPersistFile* persist = nullptr;
    int result = 1;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                   reinterpret_cast<void**>(&link))) &&
        SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&persist))) &&
        SUCCEEDED(persist->Load(file, STGM_READ))) {
        wchar_t text[MAX_PATH] = L"";
        int index = -1;
        link->GetPath(text, MAX_PATH, nullptr, SLGP_RAWPATH);
        Print(L"target", text);
        link->GetWorkingDirectory(text, MAX_PATH);
        Print(L"workdir", text);
        link->GetDescription(text, MAX_PATH);
        Print(L"description", text);
        link->GetIconLocation(text, MAX_PATH, &index);
        Print(L"icon", text);
        Print(L"iconindex", std::to_wstring(index));
        result = 0;
    }
    if (persist) persist->Release();
    if (link) link->Release();
    return result;
}

int ReadKey(const wchar_t* subkey) {
    HKEY key;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, subkey, 0, KEY_READ | KEY_WOW64_64KEY, &key) !=
        ERROR_SUCCESS)
        return 2;
    for (DWORD index = 0;; ++index) {
        wchar_t name[256];
        BYTE data[4096];
        DWORD nameLength = 256, dataSize = sizeof(data) - sizeof(wchar_t), type = 0;
        if (RegEnumValueW(key, index, name, &nameLength, nullptr, &type, data, &dataSize) !=
            ERROR_SUCCESS)
            break;
        if (type != REG_SZ) continue;
        data[dataSize] = data[dataSize + 1] = 0;
        Print(name, reinterpret_cast<const wchar_t*>(data));
    }
    RegCloseKey(key);
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (CoInitialize(nullptr) < 0) return 1;
    std::wstring verb = argc > 1 ? argv[1] : L"";
    int result = 1;
    if (verb == L"link" && argc == 3) {
        result = ReadLink(argv[2]);
    } else if (verb == L"desktop") {
        wchar_t folder[MAX_PATH];
        if (SHGetFolderPathW(nullptr, CSIDL_DESKTOPDIRECTORY, nullptr, 0, folder) == S_OK)
            Print(L"desktop", folder), result = 0;
    } else if (verb == L"reg" && argc == 3) {
        result = ReadKey(argv[2]);
    }
    CoUninitialize();
    return result;
}
