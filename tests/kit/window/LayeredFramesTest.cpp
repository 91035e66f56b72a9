// A layered kit window's frames as the system shows them: the screen read
// back over the window against an off-screen render of its tree.
#include "ScreenMatch.h"
#include "WindowTestSupport.h"

#include "kit/core/ControlUI.h"
#include "kit/window/WindowImplBase.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Opaque, with "a" at the top left and "b" at the bottom right, far apart.
const char kSkin[] = R"(<?xml version="1.0" encoding="utf-8"?>
<Window size="320,200">
  <VerticalLayout name="root" bkcolor="#FF204060">
    <HorizontalLayout height="40">
      <Control name="a" width="40" bkcolor="#FF808080" />
      <Control />
    </HorizontalLayout>
    <Control />
    <HorizontalLayout height="40">
      <Control />
      <Control name="b" width="40" bkcolor="#FF808080" />
    </HorizontalLayout>
  </VerticalLayout>
</Window>)";

// Posted to the window: wParam is the new colour of "a", lParam of "b" (0: kept).
constexpr UINT kSetColours = WM_APP + 20;
// Posted to the window: a report that takes a millisecond to handle.
constexpr UINT kBusy = WM_APP + 21;
// Posted to the window: "a" takes the colour in wParam, the step runs, "b"
// takes the colour in lParam.
constexpr UINT kChangeAroundStep = WM_APP + 22;

class LayeredWindow : public WindowImplBase {
public:
    CControlUI* Find(const wchar_t* name) { return m_PaintManager.FindControl(name); }

    std::function<void(HWND)> step;
    unsigned framesDuringStep = 0;
    std::function<void()> onWindowPosChanged;

protected:
    LRESULT HandleCustomMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                BOOL& handled) override {
        // The reports go on to the kit, as the wizard's do.
        handled = message == kSetColours;
        if (message == kSetColours) {
            if (wParam != 0) Find(L"a")->SetBkColor(static_cast<DWORD>(wParam));
            if (lParam != 0) Find(L"b")->SetBkColor(static_cast<DWORD>(lParam));
        }
        if (message == kBusy) ::Sleep(1);
        if (message == WM_WINDOWPOSCHANGED && onWindowPosChanged) onWindowPosChanged();
        if (message == kChangeAroundStep) {
            handled = TRUE;
            Find(L"a")->SetBkColor(static_cast<DWORD>(wParam));
            const unsigned before = m_PaintManager.GetPaintCount();
            step(m_hWnd);
            framesDuringStep = m_PaintManager.GetPaintCount() - before;
            Find(L"b")->SetBkColor(static_cast<DWORD>(lParam));
        }
        return 0;
    }
    LPCWSTR GetWindowClassName() const override { return L"KitLayeredFramesWindow"; }
    CKitString GetSkinFile() override { return L"layered.xml"; }
};

class LayeredFramesTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseSkinFolder("layered.xml", kSkin);
        ASSERT_NE(wnd.Create(nullptr, L"layered", WS_POPUP | WS_VISIBLE, WS_EX_TOPMOST, 40, 40),
                  nullptr);
        Manager().SetLayered(true);
        ASSERT_TRUE(PumpUntil([&] { return Manager().GetPaintCount() > 0; }));
        PumpMessages();
    }
    void TearDown() override {
        if (wnd.GetHWND() != nullptr) ::DestroyWindow(wnd);
        PumpMessages();
    }

public:  // for the cases' steps
    CPaintManagerUI& Manager() { return wnd.GetPaintManager(); }
    void SetColours(DWORD a, DWORD b) { ::PostMessageW(wnd, kSetColours, a, b); }
    // Once the window manager has shown the window again, in its own time.
    ::testing::AssertionResult SettledScreenShowsTheTree() {
        PumpUntil([&] { return ScreenShowsTheTree(wnd, Manager()); });
        return ScreenShowsTheTree(wnd, Manager());
    }
    // Dispatches the window's own posted messages only: the queue is never
    // empty of posted messages meanwhile, so no timer comes.
    void DispatchOwnPostedMessages() {
        MSG msg;
        while (::PeekMessageW(&msg, wnd, kSetColours, kBusy, PM_REMOVE)) ::DispatchMessageW(&msg);
    }

    LayeredWindow wnd;
};

struct FrameCase {
    const char* name;
    std::function<void(LayeredFramesTest&)> change;
};

TEST_F(LayeredFramesTest, TheScreenShowsTheTreeAfterEachWayOfChangingIt) {
    const FrameCase cases[] = {
        {"two controls far apart, changed in one frame",
         [](LayeredFramesTest& t) {
             t.SetColours(0xFF00C000, 0xFFC00000);
             PumpMessages();
         }},
        {"a burst of changes to one control",
         [](LayeredFramesTest& t) {
             for (DWORD i = 1; i <= 60; ++i) {
                 t.SetColours(0, 0xFF000000 | i << 10);
                 DispatchQueuedMessages();
                 ::Sleep(1);
             }
             t.SetColours(0, 0xFF0000C0);
             PumpMessages();
         }},
        {"posted messages that keep coming and hold the frame timer back",
         [](LayeredFramesTest& t) {
             // A frame now, so that the next changes wait for the frame time.
             t.SetColours(0xFF404040, 0);
             DispatchQueuedMessages();
             t.SetColours(0xFFE0E000, 0);
             t.SetColours(0, 0xFF00E0E0);
             for (int i = 0; i < 40; ++i) ::PostMessageW(t.wnd, kBusy, 0, 0);
             t.DispatchOwnPostedMessages();
         }},
    };
    for (const FrameCase& c : cases) {
        // Each case starts from one whole frame of the tree.
        RECT client = {};
        ::GetClientRect(wnd, &client);
        Manager().Invalidate(client);
        PumpMessages();
        c.change(*this);
        EXPECT_TRUE(ScreenShowsTheTree(wnd, Manager())) << c.name;
    }
}

struct StepCase {
    const char* name;
    std::function<void(HWND)> step;
};

TEST_F(LayeredFramesTest, NoFrameLandsInsideAHandlerThatSendsItsWindowMessages) {
    const StepCase cases[] = {
        {"a message sent to the window", [](HWND hWnd) { ::SendMessageW(hWnd, WM_NULL, 0, 0); }},
        {"the window moved",
         [](HWND hWnd) {
             RECT rc = {};
             ::GetWindowRect(hWnd, &rc);
             ::SetWindowPos(hWnd, nullptr, rc.left + 1, rc.top, 0, 0,
                            SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
         }},
        {"the window repainted at once",
         [](HWND hWnd) { ::RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); }},
        {"the window hidden and shown again",
         [](HWND hWnd) {
             ::ShowWindow(hWnd, SW_HIDE);
             ::ShowWindow(hWnd, SW_SHOWNOACTIVATE);
         }},
    };
    DWORD colour = 0xFF102030;
    for (const StepCase& c : cases) {
        wnd.step = c.step;
        PumpMessages();  // the frame time has passed: a change would be painted at once
        colour += 0x20;
        ::PostMessageW(wnd, kChangeAroundStep, colour, colour + 0x10);
        PumpMessages();
        EXPECT_EQ(wnd.framesDuringStep, 0u) << c.name << ": a frame between the two changes";
        EXPECT_TRUE(SettledScreenShowsTheTree()) << c.name;
    }
}

TEST_F(LayeredFramesTest, AModalLoopInsideAHandlerKeepsTheWindowPainting) {
    // As a dialog's loop does, the folder chooser's on a click: the handler
    // waits in it with its tree as it wants it shown.
    bool shownInLoop = false;
    wnd.step = [&](HWND) {
        SetColours(0, 0xFF00FF00);
        shownInLoop = PumpUntil([&] { return ScreenShowsTheTree(wnd, Manager()); });
    };
    PumpMessages();
    ::PostMessageW(wnd, kChangeAroundStep, 0xFFFF00FF, 0xFF00FF00);
    PumpMessages();
    EXPECT_TRUE(shownInLoop) << "the changes before and inside the loop did not land in it";
    EXPECT_TRUE(ScreenShowsTheTree(wnd, Manager()));
}

struct HideCase {
    const char* name;
    int hide;
    int bringBack;
};

TEST_F(LayeredFramesTest, AWindowThatCannotBeSeenPaintsNothingAndComesBackWithTheTree) {
    const HideCase cases[] = {
        {"hidden, then shown", SW_HIDE, SW_SHOWNOACTIVATE},
        {"minimised, then restored", SW_SHOWMINNOACTIVE, SW_RESTORE},
    };
    DWORD shade = 0;  // runs on through the cases, so that each ends on colours of its own
    for (const HideCase& c : cases) {
        ::ShowWindow(wnd, c.hide);
        PumpMessages();
        const unsigned before = Manager().GetPaintCount();
        for (int i = 0; i < 20; ++i) {
            shade += 4;
            SetColours(0xFF000000 | shade, 0xFF000000 | shade << 16);
            PumpMessages(30);
        }
        EXPECT_EQ(Manager().GetPaintCount() - before, 0u) << c.name << ": frames meanwhile";
        ::ShowWindow(wnd, c.bringBack);
        EXPECT_TRUE(SettledScreenShowsTheTree()) << c.name;
        EXPECT_EQ(Manager().GetPaintCount() - before, 1u) << c.name << ": frames as it came back";
    }
}

TEST_F(LayeredFramesTest, AFrameThatLandsAsTheWindowIsResizedShowsTheNewLayout) {
    // The window answers its move at once: a frame is pending, and due, while
    // the size changes.
    wnd.onWindowPosChanged = [&] { wnd.Find(L"a")->SetBkColor(0xFF00A0A0); };
    PumpMessages();
    ::SetWindowPos(wnd, nullptr, 0, 0, 240, 150, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Read at once: a later frame would mend what this one showed.
    EXPECT_TRUE(ScreenShowsTheTree(wnd, Manager()));
}

}  // namespace
