#pragma once
// What the system shows of a window against what its tree is: the client
// area read back from the screen (the X server's pixels under Wine, not the
// kit's back buffer) beside an off-screen render of the paint manager's tree.
// The window must be unobscured and its tree opaque; then they match exactly.
#include <windows.h>

#include <gtest/gtest.h>

class CPaintManagerUI;

// Success when every pixel matches; otherwise says how many differ, where,
// and the first of them.
::testing::AssertionResult ScreenShowsTheTree(HWND hWnd, CPaintManagerUI& manager);
