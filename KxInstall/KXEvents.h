#pragma once
// The installer's private events, window messages and timers, all in one place.
// Events are raised through KxBase::OnEvent(type, param1, param2).

// Post param1 as an event to the main window's own thread (safe from any thread).
constexpr int KX_EVENT_POST = 1;
// Show wizard page param1 (a KX_PAGE_ index); page 2 also starts the installation.
constexpr int KX_EVENT_SHOW_PAGE = 30;
// Queue the install job on the worker (the main window raises it on itself).
constexpr int KX_EVENT_START_INSTALL = 31;
// Page 2 re-reads the progress counters of the install state.
constexpr int KX_EVENT_PROGRESS = 32;

// Posted by the main window to itself; wParam carries an event type, lParam is 0.
constexpr unsigned KX_MSG_EVENT = 0x602;  // WM_USER + 0x202

// Main-window timer between the end of the extraction and page 3.
constexpr unsigned KX_TIMER_INSTALL_DONE = 268;
// Period of KX_TIMER_INSTALL_DONE in milliseconds.
constexpr unsigned KX_TIMER_INSTALL_DONE_MS = 1000;
