#pragma once
// Answers the folder chooser that a window's thread is about to open: waits
// on a thread of its own for the dialog, optionally until it shows its start
// folder, then confirms or cancels it. While the dialog is open it also reads
// the dialog's owner and whether the window takes input.
#include <windows.h>

#include <atomic>
#include <string>
#include <thread>

class ChooserDriver {
public:
    // Confirms or cancels what the chooser of the window's thread shows, once
    // it shows `start` (when given) selected.
    ChooserDriver(HWND window, bool confirm, std::wstring start = std::wstring());
    ~ChooserDriver();
    ChooserDriver(const ChooserDriver&) = delete;
    ChooserDriver& operator=(const ChooserDriver&) = delete;

    // True once a chooser was found and answered as asked.
    bool Answered() const { return answered_; }
    // The chooser's owner window, null until one was found.
    HWND Owner() const { return owner_; }
    // Whether the window took input while the chooser was open.
    bool WindowEnabled() const { return windowEnabled_; }

private:
    void Run();

    const HWND window_;
    const bool confirm_;
    const std::wstring start_;
    std::atomic<bool> answered_{false};
    std::atomic<HWND> owner_{nullptr};
    std::atomic<bool> windowEnabled_{true};
    std::thread thread_;
};
