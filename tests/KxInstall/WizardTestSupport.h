#pragma once
// Tests on the real main window, created without a modal run: the wizard's
// skin, clicks posted at the controls' rectangles, the payload beside the
// test program, and screenshots of what the display shows.
#include <windows.h>

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "KxInstall/KXEvents.h"
#include "KxInstall/KXMainFrame.h"
#include "WindowTestSupport.h"
#include "support/Files.h"
#include "support/Fixtures.h"
#include "kit/core/ControlUI.h"
#include "kit/render/GdiplusSession.h"
#include "resources/KxSkinNames.h"

// COM (a single-threaded apartment, as the chooser needs), GDI+ and the skin
// from this program's own resources, for the whole test program.
class WizardEnvironment : public ::testing::Environment {
public:
    void SetUp() override;
    void TearDown() override;

private:
    std::unique_ptr<CGdiplusSession> gdiplus_;
};

// Puts a copy of the archive beside the test program as kx.zip; an empty name
// leaves no kx.zip there.
void PlacePayload(const std::wstring& archive);
// Handles messages for that long (Wine's own timers keep a queue from ever
// staying quiet for long).
void PumpFor(DWORD ms);
// Lines of the product's log that contain the text.
int CountLogLines(const char* text);
// Captures the window's place on the screen into the build's artifact folder
// (test-artifacts/wizard/<name>.png); returns the Windows path, empty on failure.
std::wstring SaveScreenshot(HWND window, const wchar_t* name);

class WizardTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The control by its skin name; the test fails when it is missing.
    template <class Control = CControlUI>
    Control* Find(const wchar_t* name) {
        auto* control = dynamic_cast<Control*>(frame_->GetPaintManager().FindControl(name));
        EXPECT_NE(control, nullptr) << "no control of that class named " << Narrow(name);
        return control;
    }
    // Posts a click at the control's centre and handles what follows.
    void Click(const wchar_t* name);
    // The same, dispatching only up to the button's release: whatever the
    // click posted stays queued.
    void ClickOnly(const wchar_t* name);
    // Index of the page the tab layout shows.
    int Page();
    HWND Window() { return frame_->GetHWND(); }
    bool WindowGone() { return frame_->GetHWND() == nullptr; }
    // Pumps until the page is shown; false when it is not within the time.
    bool WaitForPage(int page, DWORD timeoutMs = 5000);
    // Shows the page through the dispatcher without starting anything (not 2).
    void Show(int page) {
        frame_->OnEvent(KX_EVENT_SHOW_PAGE, page, 0);
        PumpMessages();  // lays the page out
    }
    void Shoot(const wchar_t* name);

    static std::string Narrow(const wchar_t* text);
    static std::wstring Utf16(const char* text);

    KXMainFrame* frame_ = nullptr;
    std::wstring installFolder_;  // a fresh folder, set as the install folder
};
