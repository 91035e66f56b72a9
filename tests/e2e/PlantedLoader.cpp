// kx_planted_loader <library> [restricted]: loads the library by its bare
// name, the way a program does that does not restrict the search (or, with
// "restricted", after limiting it to the system folder as setup.exe must),
// and prints the path it was loaded from. Shows that a planted library is
// found when nothing stops it, so the planted-library test can fail.
#include <windows.h>

#include <cstdio>

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) return 1;
    if (argc > 2 && lstrcmpW(argv[2], L"restricted") == 0 &&
        !SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32))
        return 1;
    HMODULE library = LoadLibraryW(argv[1]);
    if (!library) return 2;
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(library, path, MAX_PATH);
    std::printf("loaded=%ls\n", path);
    return 0;
}
