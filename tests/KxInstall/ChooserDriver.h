#pragma once
// Answers the folder chooser that the UI thread is about to open: waits on a
// thread of its own for the dialog, optionally until it shows its start
// folder, then confirms or cancels it.
#include <windows.h>

#include <atomic>
#include <string>
#include <thread>

class ChooserDriver {
public:
    // Confirms or cancels what the chooser shows, once it shows `start` (when
    // given) selected.
    ChooserDriver(DWORD uiThread, bool confirm, std::wstring start = std::wstring());
    ~ChooserDriver();
    ChooserDriver(const ChooserDriver&) = delete;
    ChooserDriver& operator=(const ChooserDriver&) = delete;

    // True once a chooser was found and answered as asked.
    bool Answered() const { return answered_; }

private:
    void Run();

    const DWORD uiThread_;
    const bool confirm_;
    const std::wstring start_;
    std::atomic<bool> answered_{false};
    std::thread thread_;
};
