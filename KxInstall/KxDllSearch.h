#pragma once
// Files beside setup.exe are outside input (it runs from a downloads folder),
// so no library may be loaded from there.

// Restricts the process's library search to the system folder. Called first
// thing in WinMain; every library that is not a known system DLL is loaded
// after it (delay-loaded by setup.exe). False when the system offers no such
// restriction; the current folder is then at least taken out of the search.
bool RestrictDllSearch();
