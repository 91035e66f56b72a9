// Writes GetInstallerFolder() as UTF-16 into the file named by its argument,
// so that a test can run it from a folder of its choice.
#include <windows.h>
#include <shellapi.h>

#include "support/Files.h"
#include "foundation/KxFolder.h"

int main() {
    int count = 0;
    wchar_t** args = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!args || count < 2) return 2;
    CKitString folder = GetInstallerFolder();
    WriteBytes(args[1], std::string(reinterpret_cast<const char*>(folder.GetData()),
                                    folder.GetLength() * sizeof(wchar_t)));
    LocalFree(args);
    return 0;
}
