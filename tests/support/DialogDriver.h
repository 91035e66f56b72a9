#pragma once
// Driving the shell's real dialogs as a user would, from a second thread
// while the thread under test sits in the dialog's modal loop. Every wait is
// bounded only to guard against a hang: Wine fills the folder tree by walking
// drive Z: (the host's root), which takes seconds on a busy machine.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

std::wstring ClassOf(HWND window);
std::wstring TextOf(HWND window);
std::vector<HWND> Children(HWND dialog);
bool HasChildText(HWND dialog, const std::wstring& text);

// A visible dialog of that thread that passes the test; null after a minute.
HWND WaitForDialog(DWORD thread, const std::function<bool(HWND)>& match);
// Posts a button's click, as its own notification.
void Press(HWND dialog, int id);

// The text of the folder browser's selected tree item.
std::wstring SelectedName(HWND dialog);
// Waits until the folder browser's tree shows the last part of that path
// selected, in any letter case (the browser selects its start folder only
// after it shows); false when it never does.
bool WaitForSelected(HWND dialog, const std::wstring& path);
// Selects a path in the folder browser as a user would: opens each folder
// down the tree and clicks the path's item. The browser may still fill its
// tree after it shows and then select its root again, so this is repeated
// until the item is selected; false when it never is.
bool SelectPath(HWND dialog, const std::wstring& path);
