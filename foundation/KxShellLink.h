#pragma once
// Writers of shell link files (.lnk) through the shell's link object. Each
// sets exactly the target, working folder, description and icon location and
// saves with IPersistFile::Save(path, TRUE); every other property keeps the
// link object's default. 1 means written, 0 failed (a save into a missing or
// read-only folder included); no interface is held afterwards. The calling
// thread must have COM initialised. Console lines, not log lines:
//   CreateShortcut: the creation's HRESULT in lower-case hex on standard
//     output on every call, then "ERRO 1" (no link object) or "ERRO 2" (no
//     IPersistFile) there too.
//   CreateLinkFile: nothing on success; its Chinese failure texts on
//     standard error.

// The desktop shortcut: any class context, icon index 0.
int CreateShortcut(const wchar_t* target, const wchar_t* workingFolder, const wchar_t* description,
                   const wchar_t* iconFile, const wchar_t* linkPath);

// The pin link: an in-process link object only, and a chosen icon index.
int CreateLinkFile(const wchar_t* target, const wchar_t* workingFolder, const wchar_t* description,
                   const wchar_t* iconFile, int iconIndex, const wchar_t* linkPath);
