// Screen capture, shading and the window under the cursor on the Xvfb
// display. The test windows sit top-most in the upper-left corner, where the
// other suites' windows (centred or hidden) do not come.
#include "foundation/KxScreen.h"

#include <gtest/gtest.h>

#include <vector>

#include "kit/base/ScopedHandle.h"
#include "kit/render/GdiplusSession.h"
#include "support/MessagePump.h"

namespace {

// A COLORREF keeps red in its lowest byte, so this value is 0x569A12 as a number, while the
// bitmap's pixels read 0x129A56. That is why the pixel form has a constant of its own.
const COLORREF kMarkColor = RGB(0x12, 0x9A, 0x56);

class KxScreenTest : public testing::Test {
protected:
    // The GDI+ session and the window class are set up once and shared by the tests. With
    // DefWindowProcW as its procedure, a window is painted by the class brush alone, giving a
    // solid area of the mark colour.
    static void SetUpTestSuite() {
        gdiplus_ = new CGdiplusSession;
        WNDCLASSW windowClass = {};
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hbrBackground = CreateSolidBrush(kMarkColor);
        windowClass.lpszClassName = L"KxScreenTestWindow";
        RegisterClassW(&windowClass);
    }
    static void TearDownTestSuite() {
        delete gdiplus_;
        gdiplus_ = nullptr;
    }
    void TearDown() override {
        // Destroying a top-level window also destroys its children, so only the top-level ones are
        // recorded.
        for (HWND window : windows_) DestroyWindow(window);
    }

    // Takes edges rather than sizes; right and bottom are exclusive, so (20, 20, 60, 60) is 40 by
    // 40. The popup style adds no border, which leaves the whole rectangle to the mark colour.
    // Queued messages are dispatched so that the window can paint.
    HWND TopLevel(int left, int top, int right, int bottom, DWORD extraStyle = 0) {
        HWND window = CreateWindowExW(
            WS_EX_TOPMOST, L"KxScreenTestWindow", L"", WS_POPUP | WS_VISIBLE | extraStyle, left,
            top, right - left, bottom - top, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        windows_.push_back(window);
        DispatchQueuedMessages();
        return window;
    }
    // Coordinates are relative to the parent's client area. In a borderless parent at (10, 10), a
    // child at (10, 10) appears at screen (20, 20).
    static HWND Child(HWND parent, const wchar_t* className, int left, int top, int right,
                      int bottom, DWORD extraStyle = 0) {
        return CreateWindowExW(0, className, L"child", WS_CHILD | WS_VISIBLE | extraStyle, left,
                               top, right - left, bottom - top, parent, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    }

    static CGdiplusSession* gdiplus_;
    std::vector<HWND> windows_;
};
CGdiplusSession* KxScreenTest::gdiplus_ = nullptr;

struct Pixels {
    int width = 0, height = 0;
    std::vector<DWORD> bits;  // top-down, 0xAARRGGBB as the bitmap holds them
    // Rows lie one after another, so in a bitmap 40 wide, (3, 2) is element 83. The position is
    // not checked.
    DWORD At(int x, int y) const { return bits[static_cast<std::size_t>(y * width + x)]; }
};

Pixels ReadPixels(HBITMAP bitmap) {
    BITMAP info = {};
    GetObjectW(bitmap, sizeof info, &info);
    Pixels pixels;
    pixels.width = info.bmWidth, pixels.height = info.bmHeight;
    pixels.bits.resize(static_cast<std::size_t>(info.bmWidth * info.bmHeight));
    BITMAPINFO format = {};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = info.bmWidth;
    // The negative height asks for rows from top to bottom. At 32 bits per pixel the rows need no
    // padding, so width times height elements are enough.
    format.bmiHeader.biHeight = -info.bmHeight;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    HDC screen = GetDC(nullptr);
    GetDIBits(screen, bitmap, 0, static_cast<UINT>(info.bmHeight), pixels.bits.data(), &format,
              DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    return pixels;
}

// Drops the top byte, so that colour comparisons do not depend on what a screen copy leaves in it.
DWORD Rgb(DWORD pixel) {
    return pixel & 0xFFFFFF;
}
const DWORD kMarkPixel = 0x129A56;  // kMarkColor as 0xRRGGBB

// The copy starts at the screen's origin: the mark at screen (20, 20) is at
// (20, 20) of the bitmap, which is as large as the rectangle's corner.
TEST_F(KxScreenTest, CaptureScreenCopiesFromTheOriginToTheCorner) {
    TopLevel(20, 20, 60, 60);
    const RECT area = {100, 100, 300, 200};
    Pixels pixels;
    // The display draws the new window on its own time.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const CScopedGdiObject<HBITMAP> bitmap(CaptureScreen(area));
        ASSERT_TRUE(bitmap.IsValid());
        pixels = ReadPixels(bitmap.Get());
        if (Rgb(pixels.At(30, 30)) == kMarkPixel) break;
        Sleep(50);
        DispatchQueuedMessages();
    }
    EXPECT_EQ(pixels.width, 300);
    EXPECT_EQ(pixels.height, 200);
    EXPECT_EQ(Rgb(pixels.At(20, 20)), kMarkPixel);
    EXPECT_EQ(Rgb(pixels.At(59, 59)), kMarkPixel);
    // The window's last pixel is 59, so the capture must show something else just past its edge.
    EXPECT_NE(Rgb(pixels.At(61, 61)), kMarkPixel);
}

TEST_F(KxScreenTest, ShadeFillsOnlyTheRectangle) {
    HWND window = TopLevel(20, 20, 60, 60);
    const struct {
        const char* what;
        // Both areas end at (40, 30), and the bitmap must be that large in both cases: its size
        // comes from the right and bottom edges, not from the area's width and height.
        RECT area;
    } cases[] = {{"whole bitmap", {0, 0, 40, 30}}, {"inner rectangle", {10, 5, 40, 30}}};
    for (const auto& c : cases) {
        const CScopedGdiObject<HBITMAP> bitmap(CreateShadeBitmap(window, c.area));
        ASSERT_TRUE(bitmap.IsValid()) << c.what;
        Pixels pixels = ReadPixels(bitmap.Get());
        EXPECT_EQ(pixels.width, 40) << c.what;
        EXPECT_EQ(pixels.height, 30) << c.what;
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 40; ++x) {
                bool inside = x >= c.area.left && y >= c.area.top;
                // The full pixel is compared, alpha included. Inside is black with alpha 0x8F, 143
                // of 255; outside is fully transparent. In the second case (10, 5) is shaded and
                // (9, 5) is not.
                ASSERT_EQ(pixels.At(x, y), inside ? 0x8F000000u : 0u)
                    << c.what << " at " << x << "," << y;
            }
        }
    }
}

struct UnderCursor {
    HWND window;
    RECT rect;
};

UnderCursor AtCursor(int x, int y) {
    SetCursorPos(x, y);
    // The impossible rectangle makes the comparison fail if the function leaves it unfilled.
    UnderCursor found = {nullptr, {-1, -1, -1, -1}};
    found.window = GetWindowUnderCursor(found.rect);
    return found;
}

RECT WindowRect(HWND window) {
    RECT rect;
    GetWindowRect(window, &rect);
    return rect;
}

// EXPECT_EQ would not find this operator from inside its own namespace, so the test compares with
// == within EXPECT_TRUE.
bool operator==(const RECT& a, const RECT& b) {
    return EqualRect(&a, &b) != FALSE;
}

// A dialog-like window with a button and a disabled control; a disabled
// window over an enabled one; a disabled window alone; the bare desktop.
TEST_F(KxScreenTest, WindowUnderCursorIsTheDeepestOne) {
    HWND dialog = TopLevel(10, 10, 210, 160);
    HWND button = Child(dialog, L"BUTTON", 10, 10, 90, 40);
    HWND disabled = Child(dialog, L"STATIC", 100, 10, 180, 40, WS_DISABLED);
    HWND enabledBelow = TopLevel(10, 200, 150, 300);
    // Covers exactly the same rectangle as the window before it. Being created later, it lies on
    // top, so the order of these two lines matters.
    HWND disabledAbove = TopLevel(10, 200, 150, 300, WS_DISABLED);
    HWND disabledAlone = TopLevel(10, 320, 150, 420, WS_DISABLED);
    ASSERT_TRUE(button && disabled && enabledBelow && disabledAbove && disabledAlone);
    HWND desktop = GetDesktopWindow();
    // The points follow from the rectangles above: the button spans screen (20, 20) to (100, 50)
    // and holds (60, 35), while (100, 120) lies in the dialog below both controls. The desktop
    // point is left of every test window and needs a display more than 760 pixels high.
    const struct {
        const char* what;
        POINT cursor;
        HWND expected;
    } cases[] = {
        {"button in a dialog", {60, 35}, button},
        {"disabled child control", {150, 35}, disabled},
        {"dialog itself", {100, 120}, dialog},
        {"disabled window over an enabled one", {80, 250}, enabledBelow},
        {"disabled window with only the desktop below", {80, 370}, disabledAlone},
        {"bare desktop", {5, 760}, desktop},
    };
    for (const auto& c : cases) {
        UnderCursor found = AtCursor(c.cursor.x, c.cursor.y);
        EXPECT_EQ(found.window, c.expected) << c.what;
        // The rectangle must be that of the window returned, in screen coordinates, also when a
        // disabled window was passed over for the one below.
        EXPECT_TRUE(found.rect == WindowRect(c.expected)) << c.what;
    }
}

}  // namespace
