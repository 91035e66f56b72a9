// A real skinned window: controls clicked by posted mouse messages, with the
// notifications, their order and their routing checked.
#include "WindowTestSupport.h"

#include "kit/base/ScopedHandle.h"
#include "kit/core/ContainerUI.h"
#include "kit/core/ControlUI.h"
#include "kit/layout/TabLayoutUI.h"
#include "kit/window/FramePacer.h"
#include "kit/window/WindowImplBase.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

// The bar takes 40 of the 200 pixels in height, which leaves 160 for the tabs. Floating positions
// count from the page's corner: "go" at 10,10 with size 60 x 30 covers 10,50 to 70,80 in the
// window, below the 40 pixel caption band.
const char kSkin[] = R"(<?xml version="1.0" encoding="utf-8"?>
<Window size="320,200" caption="0,0,0,40" roundcorner="6,6">
  <VerticalLayout name="root">
    <HorizontalLayout name="bar" height="40">
      <Control name="grip" />
      <Button name="maxbtn" width="20" height="20" />
      <Button name="restorebtn" width="20" height="20" />
      <Button name="minbtn" width="20" height="20" tooltip="最小化" />
      <Button name="closebtn" width="20" height="20" />
    </HorizontalLayout>
    <TabLayout name="tabs">
      <VerticalLayout name="page0" virtualwnd="Page0">
        <Button name="go" float="true" pos="10,10,0,0" width="60" height="30" cursor="hand" tooltip="Go there" />
        <Option name="tick" float="true" pos="80,10,0,0" width="20" height="20" />
        <Button name="ghost" float="true" pos="110,10,0,0" width="30" height="30" visible="false" />
        <Button name="loose" float="true" pos="150,10,0,0" width="30" height="30" />
        <Button name="dragless" float="true" pos="200,10,0,0" width="30" height="30" />
      </VerticalLayout>
      <VerticalLayout name="page1" virtualwnd="page1">
        <Button name="back" float="true" pos="10,10,0,0" width="60" height="30" />
      </VerticalLayout>
    </TabLayout>
  </VerticalLayout>
</Window>)";

using Log = std::vector<std::string>;

// Posted to the test window: wParam is the new background colour of "go".
constexpr UINT kSetGoColour = WM_APP + 8;

// Characters outside ASCII become question marks, so log entries can be compared as plain narrow
// strings.
std::string Narrow(const wchar_t* text) {
    std::string out;
    for (; *text != 0; ++text) out += static_cast<char>(*text < 128 ? *text : '?');
    return out;
}

// Builds "who:type:sender", with a dash in place of the name when there is no sender.
std::string Entry(const char* who, const TNotifyUI& msg) {
    const wchar_t* sender = msg.pSender != nullptr ? msg.pSender->GetName().GetData() : L"-";
    return std::string(who) + ":" + Narrow(msg.sType) + ":" + Narrow(sender);
}

// A page: takes clicks of "go" and "back" and every "selectchanged".
class Page : public CNotifyPump {
public:
    explicit Page(Log& log) : log_(log) {}
    virtual void OnGo(TNotifyUI& msg) { log_.push_back(Entry("page", msg)); }

    KIT_DECLARE_NOTIFY_MAP()

private:
    // A reference to the window's list, not a copy: pages and window append to one log, which
    // shows the order across them. The list must outlive the page.
    Log& log_;
};

KIT_BEGIN_NOTIFY_MAP(Page, CNotifyPump)
KIT_ON_NOTIFY_CTRL(L"click", L"go", &Page::OnGo)
KIT_ON_NOTIFY_CTRL(L"click", L"back", &Page::OnGo)
KIT_ON_NOTIFY(L"selectchanged", &Page::OnGo)
KIT_END_NOTIFY_MAP()

class TestWindow : public WindowImplBase {
public:
    Log log;      // every notification as the window receives it
    Log handled;  // which table took it
    // Both pages keep a reference to handled, which is declared above them and so is built before
    // them and destroyed after them.
    Page page0{handled};
    Page page1{handled};
    int initCalls = 0;

    TestWindow() {
        AddVirtualWnd(L"PAGE0", &page0);  // names match without regard to case
        AddVirtualWnd(L"Page1", &page1);
    }
    // Runs before the page members are destroyed, so the base class is not left holding pointers
    // to dead pages.
    ~TestWindow() override {
        RemoveVirtualWnd(L"page0");
        RemoveVirtualWnd(L"page1");
    }

    // Logs first and routes afterwards, so log also holds notifications that no table takes. The
    // two numbers at the end are wParam and lParam.
    void Notify(TNotifyUI& msg) override {
        log.push_back(Entry("window", msg) + ":" + std::to_string(msg.wParam) + ":" +
                      std::to_string(msg.lParam));
        WindowImplBase::Notify(msg);
    }
    void InitWindow() override { ++initCalls; }
    void OnLoose(TNotifyUI& msg) { handled.push_back(Entry("window", msg)); }

    CControlUI* Find(const wchar_t* name) { return m_PaintManager.FindControl(name); }

    std::vector<UINT_PTR> customTimers;

protected:
    // The parameter handled hides the member log of the same name in this method. Leaving it FALSE
    // passes the message on to the kit, as happens with timers after they are recorded.
    LRESULT HandleCustomMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                BOOL& handled) override {
        handled = FALSE;
        if (message == WM_TIMER) customTimers.push_back(wParam);
        if (message == WM_APP + 7) {
            handled = TRUE;
            return 42;
        }
        if (message == kSetGoColour) {
            handled = TRUE;
            Find(L"go")->SetBkColor(static_cast<DWORD>(wParam));
        }
        return 0;
    }

    LPCWSTR GetWindowClassName() const override { return L"KitTestWindow"; }
    CKitString GetSkinFile() override { return L"test.xml"; }

    KIT_DECLARE_NOTIFY_MAP()
};

// The window lists "selectchanged" as Page does, so an entry starting with "page" in handled
// proves that the page was asked first.
KIT_BEGIN_NOTIFY_MAP(TestWindow, WindowImplBase)
KIT_ON_NOTIFY_CTRL(L"click", L"loose", &TestWindow::OnLoose)
KIT_ON_NOTIFY(L"selectchanged", &TestWindow::OnLoose)
KIT_END_NOTIFY_MAP()

class WindowImplTest : public ::testing::Test {
protected:
    // The skin folder must be set before Create, which loads the skin. Pumping and then clearing
    // the log removes start-up notifications such as "windowinit", so each test begins with an
    // empty log.
    void SetUp() override {
        UseSkinFolder("test.xml", kSkin);
        ASSERT_NE(wnd.Create(nullptr, L"test", WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME,
                             WS_EX_WINDOWEDGE),
                  nullptr);
        PumpMessages();
        wnd.log.clear();
    }
    void TearDown() override {
        // Some tests destroy or close the window themselves; the handle is null by then and there
        // is nothing left to destroy.
        if (wnd.GetHWND() != nullptr) ::DestroyWindow(wnd);
        PumpMessages();
    }
    // Posts the click and pumps until it is handled, so callers can check the logs straight after.
    // A missing control ends only this helper, not the calling test.
    void Click(const wchar_t* name) {
        CControlUI* control = wnd.Find(name);
        ASSERT_NE(control, nullptr);
        PostClick(wnd, CentreOf(control));
        PumpMessages();
    }

    TestWindow wnd;
};

TEST_F(WindowImplTest, CreationBuildsTheTreeSizesTheWindowAndDropsTheCaption) {
    EXPECT_EQ(wnd.initCalls, 1);
    ASSERT_NE(wnd.Find(L"go"), nullptr);
    const LONG style = ::GetWindowLongW(wnd, GWL_STYLE);
    // WS_CAPTION is made of two style bits, border and dialog frame; zero means that both are
    // gone.
    EXPECT_EQ(style & WS_CAPTION, 0);
    EXPECT_NE(style & WS_CLIPSIBLINGS, 0);
    EXPECT_NE(style & WS_CLIPCHILDREN, 0);
    RECT rc = {};
    ::GetWindowRect(wnd, &rc);
    EXPECT_EQ(rc.right - rc.left, 320);
    EXPECT_EQ(rc.bottom - rc.top, 200);
    ::GetClientRect(wnd, &rc);
    EXPECT_EQ(rc.right, 320) << "the client area is the whole window";
}

TEST_F(WindowImplTest, FirstPaintSendsWindowInitOnce) {
    // The fixture has already painted its window and cleared the log, so a second window is needed
    // to see a first paint. It is created without WS_VISIBLE and paints only after ShowWindow.
    TestWindow fresh;
    ASSERT_NE(fresh.Create(nullptr, L"fresh", WS_POPUP, 0), nullptr);
    fresh.ShowWindow();
    ::UpdateWindow(fresh);
    ::InvalidateRect(fresh, nullptr, FALSE);
    PumpMessages();
    ASSERT_FALSE(fresh.log.empty());
    EXPECT_EQ(fresh.log.front(), "window:windowinit:root:0:0");
    int count = 0;
    for (const std::string& line : fresh.log)
        count += line.find(":windowinit:") != std::string::npos;
    EXPECT_EQ(count, 1);
    ::DestroyWindow(fresh);
}

TEST_F(WindowImplTest, PageControlsGoToTheirPageFirst) {
    Click(L"go");
    EXPECT_EQ(wnd.log, (Log{"window:click:go:0:0"}));
    EXPECT_EQ(wnd.handled, (Log{"page:click:go"}));
}

TEST_F(WindowImplTest, OptionSendsSelectChangedAfterClickAndToggles) {
    auto* tick = wnd.Find(L"tick");
    ASSERT_NE(tick, nullptr);
    Click(L"tick");
    // The page does not take the option's click: it falls through to the
    // window's chain, where nothing takes it either.
    EXPECT_EQ(wnd.log, (Log{"window:click:tick:0:0", "window:selectchanged:tick:0:0"}));
    EXPECT_EQ(wnd.handled, (Log{"page:selectchanged:tick"}));
    EXPECT_NE(tick->GetState() & UISTATE_SELECTED, 0u);
    Click(L"tick");
    EXPECT_EQ(tick->GetState() & UISTATE_SELECTED, 0u);
}

TEST_F(WindowImplTest, WhatThePageDoesNotTakeFallsThroughToTheWindowChain) {
    Click(L"loose");
    EXPECT_EQ(wnd.handled, (Log{"window:click:loose"}));
}

TEST_F(WindowImplTest, HiddenAndDisabledControlsTakeNoClick) {
    CControlUI* page = wnd.Find(L"page0");
    ASSERT_NE(page, nullptr);
    // The hidden button starts at 110,10 in the page and is 30 x 30, so its centre lies at 125,25
    // from the page's corner.
    const RECT pageRect = page->GetPos();
    // Where the hidden button would be.
    PostClick(wnd, POINT{pageRect.left + 125, pageRect.top + 25});
    PumpMessages();
    // Disabling needs no new layout: the click still lands on the button's rectangle, and the
    // empty logs show that it was ignored.
    wnd.Find(L"go")->SetEnabled(false);
    Click(L"go");
    EXPECT_EQ(wnd.log, Log{});
    EXPECT_EQ(wnd.handled, Log{});
}

TEST_F(WindowImplTest, ReleaseAwayFromThePressedControlCancelsTheClick) {
    CControlUI* go = wnd.Find(L"go");
    PostMouse(wnd, WM_MOUSEMOVE, CentreOf(go));
    PostMouse(wnd, WM_LBUTTONDOWN, CentreOf(go));
    PumpMessages();
    EXPECT_NE(go->GetState() & UISTATE_HOT, 0u);
    EXPECT_NE(go->GetState() & UISTATE_PUSHED, 0u);
    EXPECT_NE(go->GetState() & UISTATE_FOCUSED, 0u);
    // The press alone sends nothing. A click needs the release over the same control, and here it
    // comes over "loose", which was never pressed and so reports no click either.
    PostMouse(wnd, WM_LBUTTONUP, CentreOf(wnd.Find(L"loose")));
    PumpMessages();
    EXPECT_EQ(go->GetState() & UISTATE_PUSHED, 0u);
    EXPECT_EQ(wnd.log, Log{});
}

TEST_F(WindowImplTest, HotStateFollowsThePointer) {
    CControlUI* go = wnd.Find(L"go");
    CControlUI* loose = wnd.Find(L"loose");
    PostMouse(wnd, WM_MOUSEMOVE, CentreOf(go));
    PumpMessages();
    EXPECT_NE(go->GetState() & UISTATE_HOT, 0u);
    PostMouse(wnd, WM_MOUSEMOVE, CentreOf(loose));
    PumpMessages();
    EXPECT_EQ(go->GetState() & UISTATE_HOT, 0u);
    EXPECT_NE(loose->GetState() & UISTATE_HOT, 0u);
    ::PostMessageW(wnd, WM_MOUSELEAVE, 0, 0);
    PumpMessages();
    EXPECT_EQ(loose->GetState() & UISTATE_HOT, 0u);
}

TEST_F(WindowImplTest, HandCursorOverControlsThatAskForIt) {
    // The move makes "go" the control under the pointer; the WM_SETCURSOR sent next carries no
    // position of its own.
    PostMouse(wnd, WM_MOUSEMOVE, CentreOf(wnd.Find(L"go")));
    PumpMessages();
    wnd.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(wnd.GetHWND()),
                    MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    // System cursors are shared, so loading the hand again returns the same handle and comparing
    // handles is enough.
    EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, IDC_HAND));

    PostMouse(wnd, WM_MOUSEMOVE, CentreOf(wnd.Find(L"loose")));
    PumpMessages();
    EXPECT_EQ(wnd.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(wnd.GetHWND()),
                              MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
              FALSE);
}

TEST_F(WindowImplTest, TooltipShowsTheControlText) {
    const POINT pt = CentreOf(wnd.Find(L"go"));
    PostMouse(wnd, WM_MOUSEMOVE, pt);
    // Posting the hover message directly spares the test the wait for the system's hover time.
    PostMouse(wnd, WM_MOUSEHOVER, pt);
    PumpMessages();
    HWND tip = wnd.GetPaintManager().GetToolTipWindow();
    ASSERT_NE(tip, nullptr);
    wchar_t text[64] = {};
    TOOLINFOW info = {};
    // The version 2 size leaves out the last field of the structure, so older versions of the
    // common controls accept it too.
    info.cbSize = TTTOOLINFOW_V2_SIZE;
    info.hwnd = wnd;
    // The tooltip control finds a tool by hwnd and uId together, so both must equal the values the
    // kit registered it with.
    info.uId = reinterpret_cast<UINT_PTR>(wnd.GetHWND());
    info.lpszText = text;
    ::SendMessageW(tip, TTM_GETTEXTW, 64, reinterpret_cast<LPARAM>(&info));
    EXPECT_STREQ(text, L"Go there");
    EXPECT_TRUE(::IsWindowVisible(tip));

    PostMouse(wnd, WM_MOUSEMOVE, CentreOf(wnd.Find(L"loose")));
    PumpMessages();
    EXPECT_FALSE(::IsWindowVisible(tip));
}

TEST_F(WindowImplTest, CaptionBandDragsExceptOverButtons) {
    // WM_NCHITTEST takes screen coordinates, so the client point is converted first; it is passed
    // by value and the caller's copy stays as it was.
    auto hitAt = [&](POINT client) {
        ::ClientToScreen(wnd, &client);
        return wnd.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(client.x, client.y));
    };
    EXPECT_EQ(hitAt(CentreOf(wnd.Find(L"grip"))), HTCAPTION);
    // The button lies inside the band but must count as client area, otherwise Windows would start
    // a drag in place of a click.
    EXPECT_EQ(hitAt(CentreOf(wnd.Find(L"minbtn"))), HTCLIENT);
    EXPECT_EQ(hitAt(CentreOf(wnd.Find(L"go"))), HTCLIENT) << "below the band";
    EXPECT_EQ(hitAt(CentreOf(wnd.Find(L"tabs"))), HTCLIENT);
}

TEST_F(WindowImplTest, RoundCornersAtEverySize) {
    auto cornerIsCut = [&]() {
        // GetWindowRgn copies into a region that already exists, hence the empty one made first;
        // the scoped handle frees it on return.
        const CScopedGdiObject<HRGN> region(::CreateRectRgn(0, 0, 0, 0));
        const int kind = ::GetWindowRgn(wnd, region.Get());
        RECT rc = {};
        ::GetWindowRect(wnd, &rc);
        // Two opposite corners must lie outside the region and a point near the left edge inside.
        // At 320 x 200 these are 0,0 and 319,199 against 3,100; at 400 x 300 they are 0,0 and
        // 399,299 against 3,150.
        return kind != ERROR && !::PtInRegion(region.Get(), 0, 0) &&
               !::PtInRegion(region.Get(), rc.right - rc.left - 1, rc.bottom - rc.top - 1) &&
               ::PtInRegion(region.Get(), 3, (rc.bottom - rc.top) / 2);
    };
    EXPECT_TRUE(cornerIsCut());
    ::SetWindowPos(wnd, nullptr, 0, 0, 400, 300, SWP_NOMOVE | SWP_NOZORDER);
    PumpMessages();
    EXPECT_TRUE(cornerIsCut());
}

TEST_F(WindowImplTest, TabSelectCarriesNewAndOldIndex) {
    auto* tabs = static_cast<CTabLayoutUI*>(wnd.Find(L"tabs"));
    ASSERT_TRUE(tabs->SelectItem(1));
    PumpMessages();
    // wParam is the new index 1 and lParam the old index 0.
    EXPECT_EQ(wnd.log, (Log{"window:tabselect:tabs:1:0"}));
    Click(L"back");
    EXPECT_EQ(wnd.handled, (Log{"page:click:back"})) << "routed to the page registered as Page1";
}

TEST_F(WindowImplTest, TimersFireAsNotificationsUntilKilled) {
    CControlUI* go = wnd.Find(L"go");
    ASSERT_TRUE(wnd.GetPaintManager().SetTimer(go, 7, 10));
    ASSERT_TRUE(PumpUntil([&] { return !wnd.log.empty(); }));
    EXPECT_EQ(wnd.log.front(), "window:timer:go:7:0");
    EXPECT_TRUE(wnd.GetPaintManager().KillTimer(go, 7));
    // Handles timer messages that were already on their way before the log is cleared, so the
    // quiet period after it tests only the killed timer.
    PumpMessages(100);
    wnd.log.clear();
    PumpMessages(100);
    EXPECT_EQ(wnd.log, Log{});
    EXPECT_FALSE(wnd.GetPaintManager().KillTimer(go, 7));
}

TEST_F(WindowImplTest, RemovedControlTakesItsTimerAndInputStatesAlong) {
    CControlUI* go = wnd.Find(L"go");
    PostMouse(wnd, WM_MOUSEMOVE, CentreOf(go));
    PostMouse(wnd, WM_LBUTTONDOWN, CentreOf(go));
    PumpMessages();
    ASSERT_EQ(wnd.GetPaintManager().GetPushedControl(), go);
    ASSERT_TRUE(wnd.GetPaintManager().SetTimer(go, 7, 50));
    auto* page = static_cast<CContainerUI*>(wnd.Find(L"page0"));
    // The control is hot, pushed and owns a timer at this moment, so all three links to it must be
    // dropped. The pointer go is not used again after this call.
    ASSERT_TRUE(page->Remove(go));
    EXPECT_EQ(wnd.GetPaintManager().GetHotControl(), nullptr);
    EXPECT_EQ(wnd.GetPaintManager().GetPushedControl(), nullptr);
    wnd.log.clear();
    PostMouse(wnd, WM_LBUTTONUP, CentreOf(wnd.Find(L"tick")));
    // A surviving 50 ms timer would fire several times within 300 ms. The failure text reads the
    // front of the log only when the check fails, and then the log is not empty.
    EXPECT_FALSE(PumpUntil([&] { return !wnd.log.empty(); }, 300))
        << "no timer of the removed control, no click: " << wnd.log.front();
}

// Reads from the screen's device context, so it sees what is really displayed rather than what the
// window believes it has drawn.
COLORREF ScreenPixel(HWND hWnd, POINT client) {
    ::ClientToScreen(hWnd, &client);
    HDC screen = ::GetDC(nullptr);
    const COLORREF colour = ::GetPixel(screen, client.x, client.y);
    ::ReleaseDC(nullptr, screen);
    return colour;
}

TEST_F(WindowImplTest, CustomHookSeesMessagesFirstAndMayTakeThem) {
    EXPECT_EQ(wnd.SendMessage(WM_APP + 7), 42);
    // A window's own timer passes the hook and the kit, which leaves it alone.
    ::SetTimer(wnd, 268, 10, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return !wnd.customTimers.empty(); }));
    ::KillTimer(wnd, 268);
    EXPECT_EQ(wnd.customTimers.front(), 268u);
    EXPECT_EQ(wnd.log, Log{}) << "no kit notification for a foreign timer";
}

TEST_F(WindowImplTest, LayeredWindowIsDrawnWithPerPixelAlpha) {
    // The colour is written as alpha, red, green, blue: fully opaque with green C0, the same
    // colour as RGB(0, 0xC0, 0) in the check below.
    wnd.Find(L"go")->SetBkColor(0xFF00C000);
    wnd.GetPaintManager().SetLayered(true);
    EXPECT_NE(::GetWindowLongW(wnd, GWL_EXSTYLE) & WS_EX_LAYERED, 0);
    PumpMessages(200);
    BYTE alpha = 0;
    DWORD flags = 0;
    // Drawn by UpdateLayeredWindow, not by layered attributes.
    EXPECT_FALSE(::GetLayeredWindowAttributes(wnd, nullptr, &alpha, &flags));
    EXPECT_EQ(ScreenPixel(wnd, CentreOf(wnd.Find(L"go"))), RGB(0, 0xC0, 0));
}

TEST_F(WindowImplTest, LayeredFramesComeAtMostOncePerDisplayFrameAndTheLastChangeLands) {
    CPaintManagerUI& manager = wnd.GetPaintManager();
    manager.SetLayered(true);
    ASSERT_TRUE(PumpUntil([&] { return manager.GetPaintCount() > 0; }));
    const unsigned before = manager.GetPaintCount();
    // Changes one by one from another thread, as progress reports come: each
    // finds the queue empty, and the last comes right after a frame.
    std::atomic<bool> done{false};
    const HWND target = wnd;
    const DWORD start = ::GetTickCount();
    std::thread reporter([&done, target] {
        for (DWORD i = 1; i <= 300; ++i) {
            ::PostMessageW(target, kSetGoColour, 0xFF000000 | (i << 16) | i, 0);
            ::Sleep(1);
        }
        ::PostMessageW(target, kSetGoColour, 0xFF00C000, 0);
        done = true;
    });
    const bool finished = PumpUntil([&] { return done.load(); }, 20000);
    reporter.join();
    ASSERT_TRUE(finished);
    const DWORD elapsed = ::GetTickCount() - start;
    PumpMessages(100);
    const unsigned frames = manager.GetPaintCount() - before;
    EXPECT_GE(frames, 1u);
    EXPECT_LE(frames, elapsed / CFramePacer::kFrameMs + 2) << "in " << elapsed << " ms";
    EXPECT_EQ(ScreenPixel(wnd, CentreOf(wnd.Find(L"go"))), RGB(0, 0xC0, 0))
        << "the pending frame lands with the last colour";
}

TEST_F(WindowImplTest, CloseButtonEndsTheModalRunWithOne) {
    // Posted before the modal run because ShowModal does not return until the window closes; the
    // click waits in the queue for its message loop.
    PostClick(wnd, CentreOf(wnd.Find(L"closebtn")));
    EXPECT_EQ(wnd.ShowModal(), 1u);
    EXPECT_EQ(wnd.GetHWND(), nullptr);
}

TEST_F(WindowImplTest, FinalMessageLetsTheManagerForgetTheTree) {
    ASSERT_NE(wnd.GetPaintManager().GetRoot(), nullptr);
    ::DestroyWindow(wnd);
    // DestroyWindow delivers its messages before it returns, so the manager has already let go of
    // the tree without any pumping.
    EXPECT_EQ(wnd.GetPaintManager().GetRoot(), nullptr);
    EXPECT_EQ(wnd.Find(L"go"), nullptr);
    EXPECT_EQ(wnd.GetPaintManager().GetPaintWindow(), nullptr);
}

// A plain window of the same process that counts the paints it is asked for.
class PaintCounter {
public:
    PaintCounter() {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = &PaintCounter::Proc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = L"KitPaintCounter";
        ::RegisterClassW(&wc);
        hWnd_ = ::CreateWindowExW(WS_EX_NOACTIVATE, wc.lpszClassName, L"counter",
                                  WS_POPUP | WS_VISIBLE, 600, 400, 80, 60, nullptr, nullptr,
                                  wc.hInstance, nullptr);
        ::SetWindowLongPtrW(hWnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&paints));
    }
    ~PaintCounter() { ::DestroyWindow(hWnd_); }
    HWND Get() const { return hWnd_; }

    int paints = 0;

private:
    static LRESULT CALLBACK Proc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message != WM_PAINT) return ::DefWindowProcW(hWnd, message, wParam, lParam);
        if (auto* paints = reinterpret_cast<int*>(::GetWindowLongPtrW(hWnd, GWLP_USERDATA)))
            ++*paints;
        PAINTSTRUCT ps;
        ::BeginPaint(hWnd, &ps);
        ::EndPaint(hWnd, &ps);
        return 0;
    }

    HWND hWnd_ = nullptr;
};

TEST_F(WindowImplTest, ClosingAfterAClickAsksNoOtherWindowToPaint) {
    PaintCounter other;
    ASSERT_NE(other.Get(), nullptr);
    Click(L"go");  // "go" has the focus now, which it gives up as the window goes
    ASSERT_NE(wnd.Find(L"go")->GetState() & UISTATE_FOCUSED, 0u);
    other.paints = 0;
    ::DestroyWindow(wnd);
    PumpMessages(100);
    EXPECT_EQ(other.paints, 0) << "an invalidation without a window reached the whole desktop";
}

TEST_F(WindowImplTest, WindowObjectThatGoesFirstDestroysItsWindow) {
    auto* other = new TestWindow;
    HWND hWnd = other->Create(nullptr, L"other", WS_POPUP, 0);
    ASSERT_NE(hWnd, nullptr);
    // The running timer makes the case harder: it must end with the window instead of firing for
    // an object that has been deleted.
    ASSERT_TRUE(other->GetPaintManager().SetTimer(other->Find(L"go"), 3, 10));
    delete other;
    EXPECT_FALSE(::IsWindow(hWnd));
    PumpMessages();  // no timer or paint of the dead window reaches anything
}

TEST_F(WindowImplTest, TitleBarButtonsMinimiseMaximiseAndRestore) {
    Click(L"maxbtn");
    EXPECT_TRUE(::IsZoomed(wnd));
    Click(L"restorebtn");
    EXPECT_FALSE(::IsZoomed(wnd));
    Click(L"minbtn");
    EXPECT_TRUE(::IsIconic(wnd));
    // The handled log is filled only by the pages and OnLoose, so three clicks that worked leave
    // it empty.
    EXPECT_EQ(wnd.handled, Log{}) << "only the kit's own table takes them";
}

}  // namespace
