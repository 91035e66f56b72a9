#pragma once
// Taskbar pinning through the shell's taskbar verbs. Where the shell offers
// no such verb, ShellExecuteW fails and the pin counts as refused. Failures
// are told by the result and, for the two link-name functions, by one
// code-page-936 line on standard error; nothing is logged.

// Writes a temporary link (temp folder + link name + ".lnk") with
// CreateLinkFile, hands it to the shell's "TaskbarPin" verb and deletes it,
// whether or not the shell pinned it. Returns CreateLinkFile's result: 0 only
// when no link could be written (also when the link path exceeds MAX_PATH,
// which makes no link and no shell call); a refused pin still gives 1.
int PinToTaskbar(const wchar_t* target, const wchar_t* workingFolder, const wchar_t* description,
                 const wchar_t* linkName, const wchar_t* iconFile, int iconIndex);

// The verbs "taskbarpin" / "taskbarunpin" on the path, hidden; true when the
// shell accepted the verb. No console line.
bool PinFileToTaskbar(const wchar_t* path);
bool UnpinFileFromTaskbar(const wchar_t* path);

// Hands the shell's own pinned link (roaming app data + "\Microsoft\Internet
// Explorer\Quick Launch\User Pinned\TaskBar\" + link name + ".lnk") to the
// "TaskbarUnPin" verb; writes and deletes nothing itself. 1 unpinned, 0 when
// the path does not fit or the shell refused.
int UnpinFromTaskbar(const wchar_t* linkName);
