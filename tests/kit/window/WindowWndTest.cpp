/*
 * Creates real windows through a recording subclass and checks how the window base class behaves
 * from class registration to destruction, including modal runs, icons and placement. The probe
 * notes each message and passes all but one private message on, so default handling still happens.
 * Tests then compare that record with what the system says about the handle. The fixture sets the
 * module instance before each test, ahead of any Create. The parameterized cases at the end pass
 * their own area, so their numbers do not depend on the monitor.
 */
#include "kit/window/WindowPlacement.h"
#include "kit/window/WindowWnd.h"

#include "kit/core/PaintManagerUI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A bare kit window that records what reaches it.
class ProbeWnd : public CWindowWnd {
public:
    // Both names are kept as bare pointers and must outlive the object, which string literals do.
    // A null superClass goes to the base class unchanged.
    explicit ProbeWnd(const wchar_t* className, const wchar_t* superClass = nullptr)
        : className_(className), superClass_(superClass) {}

    std::vector<UINT> messages;
    HWND finalHandle = nullptr;
    // Sampled inside OnFinalMessage, since a check after DestroyWindow returns could not tell
    // which came first, the clearing or the notification.
    bool handleClearedAtFinal = false;
    // Gets one entry for each WM_APP + 1 handled.
    std::vector<bool> ownerEnabledDuringRun;
    HWND owner = nullptr;

protected:
    LPCWSTR GetWindowClassName() const override { return className_; }
    LPCWSTR GetSuperClassName() const override { return superClass_; }
    UINT GetClassStyle() const override { return CS_DBLCLKS; }

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        messages.push_back(message);
        // Lets a test look at the owner from inside the modal loop. IsWindowEnabled gives FALSE
        // for a null handle too, so owner has to be set before the message is handled.
        if (message == WM_APP + 1) {
            ownerEnabledDuringRun.push_back(::IsWindowEnabled(owner) != FALSE);
            return 0;
        }
        return CWindowWnd::HandleMessage(message, wParam, lParam);
    }

    void OnFinalMessage(HWND hWnd) override {
        finalHandle = hWnd;
        handleClearedAtFinal = GetHWND() == nullptr;
    }

private:
    const wchar_t* className_;
    const wchar_t* superClass_;
};

class WindowWndTest : public ::testing::Test {
protected:
    // The registration test looks its class up under this same module handle.
    void SetUp() override { CPaintManagerUI::SetInstance(::GetModuleHandleW(nullptr)); }
};

bool Received(const ProbeWnd& wnd, UINT message) {
    for (UINT m : wnd.messages)
        if (m == message) return true;
    return false;
}

TEST_F(WindowWndTest, RegistersItsClassOnceWithArrowCursorAndNoBrush) {
    ProbeWnd wnd(L"KitProbeClass");
    ASSERT_NE(wnd.Create(nullptr, L"probe", WS_POPUP, 0, 0, 0, 100, 80), nullptr);

    WNDCLASSEXW info = {};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(::GetClassInfoExW(::GetModuleHandleW(nullptr), L"KitProbeClass", &info));
    EXPECT_EQ(info.style, static_cast<UINT>(CS_DBLCLKS));
    // LoadCursorW returns the shared system cursor for a null instance, so comparing handles is
    // enough.
    EXPECT_EQ(info.hCursor, ::LoadCursorW(nullptr, IDC_ARROW));
    EXPECT_EQ(info.hbrBackground, nullptr);

    // A second window of the same class finds it registered.
    ProbeWnd second(L"KitProbeClass");
    EXPECT_NE(second.Create(nullptr, L"second", WS_POPUP, 0, 0, 0, 10, 10), nullptr);
    ::DestroyWindow(second);
    ::DestroyWindow(wnd);
}

TEST_F(WindowWndTest, DestructionClearsTheHandleBeforeTheFinalMessage) {
    ProbeWnd wnd(L"KitProbeFinal");
    HWND hWnd = wnd.Create(nullptr, L"probe", WS_POPUP, 0, 0, 0, 50, 50);
    ASSERT_NE(hWnd, nullptr);
    EXPECT_EQ(wnd.GetHWND(), hWnd);
    EXPECT_TRUE(Received(wnd, WM_CREATE));

    ::DestroyWindow(hWnd);
    // DestroyWindow delivers its messages before it returns on the owning thread, so no pumping is
    // needed before these checks.
    EXPECT_EQ(wnd.GetHWND(), nullptr);
    EXPECT_EQ(wnd.finalHandle, hWnd);
    EXPECT_TRUE(wnd.handleClearedAtFinal);
}

// Records into a log that outlives it, so that what reaches it after its
// destructor started can be seen.
class LoggedWnd : public ProbeWnd {
public:
    LoggedWnd(const wchar_t* className, const wchar_t* superClass, std::vector<UINT>& log)
        : ProbeWnd(className, superClass), log_(log) {}

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        log_.push_back(message);
        return ProbeWnd::HandleMessage(message, wParam, lParam);
    }

private:
    std::vector<UINT>& log_;
};

// Runs once with a class of its own and once on top of STATIC, as the object has to let go of its
// window in both setups.
TEST_F(WindowWndTest, ObjectThatGoesFirstTakesItsWindowAlong) {
    const struct {
        const wchar_t* className;
        const wchar_t* superClass;
    } cases[] = {{L"KitProbeOrphan", nullptr}, {L"KitProbeOrphanStatic", L"STATIC"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.superClass ? "superclass" : "own class"));
        std::vector<UINT> log;
        // Allocated on the heap so that the object can be deleted while its window still exists.
        auto* wnd = new LoggedWnd(c.className, c.superClass, log);
        HWND hWnd = wnd->Create(nullptr, L"probe", WS_POPUP, 0, 0, 0, 50, 50);
        ASSERT_NE(hWnd, nullptr);
        // Drops the creation messages, so whatever is in the log afterwards arrived during the
        // delete.
        log.clear();
        delete wnd;
        EXPECT_FALSE(::IsWindow(hWnd));
        EXPECT_EQ(log, std::vector<UINT>{}) << "no message reached the dying object";
        // The handle is dead by now, so the send fails with 0 instead of calling into freed
        // memory.
        EXPECT_EQ(::SendMessageW(hWnd, WM_APP + 1, 0, 0), 0);
    }
}

TEST_F(WindowWndTest, SuperclassKeepsTheSystemClassBehaviour) {
    ProbeWnd wnd(L"KitProbeStatic", L"STATIC");
    ASSERT_NE(wnd.Create(nullptr, L"label text", WS_POPUP, 0, 0, 0, 50, 50), nullptr);
    wchar_t text[32] = {};
    ::GetWindowTextW(wnd, text, 32);
    // GetWindowTextW asks a window of its own process with WM_GETTEXT, so the text comes back only
    // if the probe passes that message on to a system procedure.
    EXPECT_STREQ(text, L"label text");
    EXPECT_TRUE(Received(wnd, WM_CREATE));
    ::DestroyWindow(wnd);
}

TEST_F(WindowWndTest, ModalRunEndsWithTheWindowAndReturnsTheLastCloseParameter) {
    ProbeWnd ownerWnd(L"KitProbeOwner");
    ASSERT_NE(ownerWnd.Create(nullptr, L"owner", WS_POPUP, 0, 0, 0, 50, 50), nullptr);
    ProbeWnd wnd(L"KitProbeModal");
    wnd.owner = ownerWnd;
    ASSERT_NE(wnd.Create(ownerWnd, L"modal", WS_POPUP, 0, 0, 0, 50, 50), nullptr);

    // All three messages wait in the queue until ShowModal starts its loop. The first samples the
    // owner, the second destroys the window and leaves 5 as the result, and the third is dropped
    // with the window, so 7 never replaces 5.
    wnd.PostMessage(WM_APP + 1);
    wnd.PostMessage(WM_CLOSE, 5);  // the default procedure destroys the window
    wnd.PostMessage(WM_CLOSE, 7);  // never arrives: the window is gone

    EXPECT_EQ(wnd.ShowModal(), 5u);
    EXPECT_EQ(wnd.GetHWND(), nullptr);
    // Exactly one sample, and it is false: the owner is disabled while the modal window runs.
    EXPECT_EQ(wnd.ownerEnabledDuringRun, std::vector<bool>{false});
    EXPECT_TRUE(::IsWindowEnabled(ownerWnd));
    ::DestroyWindow(ownerWnd);
}

TEST_F(WindowWndTest, CloseEndsTheModalRunWithItsResult) {
    ProbeWnd wnd(L"KitProbeModalSent");
    ASSERT_NE(wnd.Create(nullptr, L"modal", WS_POPUP, 0, 0, 0, 50, 50), nullptr);
    EXPECT_TRUE(::IsWindowVisible(wnd) == FALSE);
    // Called before the loop starts, so the 3 has to be kept until ShowModal can return it.
    wnd.Close(3);
    EXPECT_EQ(wnd.ShowModal(), 3u);
}

TEST_F(WindowWndTest, ModalRunWithoutWindowReturnsAtOnce) {
    ProbeWnd wnd(L"KitProbeNone");
    // With no window there is nothing to wait for; entering a message loop here would hang the
    // test.
    EXPECT_EQ(wnd.ShowModal(), 0u);
}

TEST_F(WindowWndTest, ShowAndHide) {
    ProbeWnd wnd(L"KitProbeShow");
    ASSERT_NE(wnd.Create(nullptr, L"show", WS_POPUP, 0, 0, 0, 50, 50), nullptr);
    wnd.ShowWindow(true);
    EXPECT_TRUE(::IsWindowVisible(wnd));
    wnd.ShowWindow(false);
    EXPECT_FALSE(::IsWindowVisible(wnd));
    ::DestroyWindow(wnd);
}

TEST_F(WindowWndTest, SetIconTakesBigAndSmallIconFromTheModule) {
    ProbeWnd wnd(L"KitProbeIcon");
    ASSERT_NE(wnd.Create(nullptr, L"icon", WS_POPUP, 0, 0, 0, 50, 50), nullptr);
    wnd.SetIcon(999);  // no such resource: nothing set
    EXPECT_EQ(wnd.SendMessage(WM_GETICON, ICON_BIG), 0);
    // Needs an icon resource with id 101 in the test program.
    wnd.SetIcon(101);
    EXPECT_NE(wnd.SendMessage(WM_GETICON, ICON_BIG), 0);
    EXPECT_NE(wnd.SendMessage(WM_GETICON, ICON_SMALL), 0);
    ::DestroyWindow(wnd);
}

RECT WindowRect(HWND hWnd) {
    RECT rc = {};
    ::GetWindowRect(hWnd, &rc);
    return rc;
}

TEST_F(WindowWndTest, CenterWindowUsesTheWorkAreaWithoutResizing) {
    ProbeWnd wnd(L"KitProbeCentre");
    // The odd size makes the rounding visible, and the off-centre start shows that the call really
    // moved the window.
    ASSERT_NE(wnd.Create(nullptr, L"centre", WS_POPUP, 0, 3, 4, 301, 201), nullptr);
    wnd.CenterWindow();
    MONITORINFO monitor = {};
    // GetMonitorInfoW fails unless cbSize is filled in first.
    monitor.cbSize = sizeof(monitor);
    ::GetMonitorInfoW(::MonitorFromWindow(wnd, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    RECT rc = WindowRect(wnd);
    // The area and the window are halved separately, each truncated. With a work area from 0 to
    // 1920, left is 960 - 150 = 810.
    EXPECT_EQ(rc.left, (work.left + work.right) / 2 - 301 / 2);
    EXPECT_EQ(rc.top, (work.top + work.bottom) / 2 - 201 / 2);
    EXPECT_EQ(rc.right - rc.left, 301);
    EXPECT_EQ(rc.bottom - rc.top, 201);
    ::DestroyWindow(wnd);
}

// One placement: the window's size and the area go in, and expected is the top-left corner in
// screen coordinates.
struct CentreCase {
    const char* what;
    RECT ownerRect;  // empty: no owner
    SIZE size;
    RECT area;
    POINT offset;
    POINT expected;
};

// Makes googletest print the case's description instead of its raw bytes.
void PrintTo(const CentreCase& c, std::ostream* os) {
    *os << c.what;
}

class CenterInAreaTest : public WindowWndTest, public ::testing::WithParamInterface<CentreCase> {};

TEST_P(CenterInAreaTest, PlacesTheWindow) {
    const CentreCase& c = GetParam();
    ProbeWnd ownerWnd(L"KitProbeAreaOwner");
    HWND owner = nullptr;
    // An empty rectangle has equal left and right edges, so no owner is created and the null
    // handle goes to Create.
    if (c.ownerRect.right > c.ownerRect.left) {
        owner = ownerWnd.Create(nullptr, L"owner", WS_POPUP, 0, c.ownerRect.left, c.ownerRect.top,
                                c.ownerRect.right - c.ownerRect.left,
                                c.ownerRect.bottom - c.ownerRect.top);
        ASSERT_NE(owner, nullptr);
    }
    ProbeWnd wnd(L"KitProbeArea");
    ASSERT_NE(wnd.Create(owner, L"placed", WS_POPUP, 0, 1, 2, c.size.cx, c.size.cy), nullptr);

    CenterWindowInArea(wnd, c.area, c.offset);

    RECT rc = WindowRect(wnd);
    EXPECT_EQ(rc.left, c.expected.x) << c.what;
    EXPECT_EQ(rc.top, c.expected.y) << c.what;
    EXPECT_EQ(rc.right - rc.left, c.size.cx) << c.what;
    EXPECT_EQ(rc.bottom - rc.top, c.size.cy) << c.what;
    ::DestroyWindow(wnd);
    // The owned window goes first, because destroying an owner also destroys the windows it owns.
    if (owner != nullptr) ::DestroyWindow(owner);
}

// Traced for x: the plain case gives 1001 / 2 - 200 / 2 = 400, and the offset -30 makes 500 - 100
// - 30 = 370. For the negative area, -1001 / 2 is -500, so left is -600, where rounding down would
// give -601. An owner centred at 900 would put a 300 wide window at 750 to 1050, so it moves back
// to 700. A 1200 wide window does not fit between 50 and 1050, and the left edge wins.
INSTANTIATE_TEST_SUITE_P(
    Cases, CenterInAreaTest,
    ::testing::Values(
        CentreCase{
            "no owner, centred in the area", {}, {200, 100}, {0, 0, 1001, 701}, {0, 0}, {400, 300}},
        CentreCase{"offset shifts it", {}, {200, 100}, {0, 0, 1000, 700}, {-30, 25}, {370, 325}},
        CentreCase{"negative halves truncate toward zero",
                   {},
                   {201, 101},
                   {-1001, -701, 0, 0},
                   {0, 0},
                   {-600, -400}},
        CentreCase{"owner centre",
                   {100, 100, 500, 400},
                   {200, 100},
                   {0, 0, 1000, 700},
                   {0, 0},
                   {200, 200}},
        CentreCase{"owner near the right edge: pushed back",
                   {800, 50, 1000, 250},
                   {300, 100},
                   {0, 0, 1000, 700},
                   {0, 0},
                   {700, 100}},
        CentreCase{"offset past the bottom: pushed back",
                   {},
                   {200, 100},
                   {0, 0, 1000, 700},
                   {0, 400},
                   {400, 600}},
        CentreCase{"larger than the area: top-left corner",
                   {},
                   {1200, 900},
                   {50, 60, 1050, 760},
                   {0, 0},
                   {50, 60}}));

}  // namespace
