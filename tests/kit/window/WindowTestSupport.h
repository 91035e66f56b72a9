#pragma once
// Helpers for tests that drive a real skinned window: a skin folder made for
// the test and clicks posted at a control's rectangle; message pumping comes
// from the shared test support.
#include "kit/core/ControlUI.h"

#include <windows.h>

#include <string>

#include "support/MessagePump.h"

// Writes the markup as UTF-8 into a fresh folder under the temp folder, points
// the kit's resource settings at it (plain files), and returns the folder.
std::wstring UseSkinFolder(const char* fileName, const char* markup);

POINT CentreOf(const RECT& rect);
POINT CentreOf(CControlUI* control);
// Posts a move, a press and a release at the point (client coordinates).
void PostClick(HWND hWnd, POINT pt);
void PostMouse(HWND hWnd, UINT message, POINT pt);
