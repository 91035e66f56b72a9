/*
 * Opens the installer's main window for each test, drives it with posted clicks and a pumped
 * message queue, and captures what the screen shows. COM, GDI+ and the skin are set up once for
 * the program. Each test then resets the shared install record, creates a frame and gets an
 * install folder of its own. Teardown destroys the window, deletes the frame, which waits for the
 * worker, and removes kx.zip last, when that worker can no longer be reading it.
 */
#include "WizardTestSupport.h"

#include <gdiplus.h>
#include <objbase.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "KxInstall/KxInstallInfo.h"
#include "KxInstall/KxSkinResource.h"
#include "foundation/KxFolder.h"
#include "foundation/KxLog.h"
#include "kit/core/PaintManagerUI.h"
#include "kit/layout/TabLayoutUI.h"
#include "support/Files.h"
#include "support/Fixtures.h"

namespace {

// Fills clsid only when it returns true. The encoder records and the strings they point to share
// one buffer, so its size is in bytes and it has to outlive the MimeType comparisons.
bool PngEncoder(CLSID& clsid) {
    UINT count = 0, size = 0;
    Gdiplus::GetImageEncodersSize(&count, &size);
    std::vector<unsigned char> buffer(size);
    auto* encoders = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    if (size == 0 || Gdiplus::GetImageEncoders(count, size, encoders) != Gdiplus::Ok) return false;
    for (UINT i = 0; i < count; ++i) {
        if (wcscmp(encoders[i].MimeType, L"image/png") == 0) {
            clsid = encoders[i].Clsid;
            return true;
        }
    }
    return false;
}

// The variable exists so that the registration runs during static initialisation, before the tests
// start. GoogleTest owns the environment and deletes it.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new WizardEnvironment);

// The record is a singleton, so without this the options and counters of one test would reach the
// next.
void ResetInstallState() {
    KxInstallInfo& info = KxInstallInfo::Instance();
    info.desktopShortcut = true;
    info.addToTaskbar = true;
    info.progressDone = 0;
    // Page 2 takes done equal to total as complete, so 0 of 0 would finish at once; 0 of INT_MAX
    // reads as 0.0%.
    info.progressTotal = INT_MAX;
    info.extractFailed = 0;
    info.extractState = KX_EXTRACT_PENDING;
}

}  // namespace

void WizardEnvironment::SetUp() {
    ::CoInitialize(nullptr);
    gdiplus_ = std::make_unique<CGdiplusSession>();
    // The skin as setup.exe carries it: this program links the same resources.
    CPaintManagerUI::SetInstance(::GetModuleHandleW(nullptr));
    InitSkinResource();
}

void WizardEnvironment::TearDown() {
    // Released by hand because the member would otherwise live until the environment is deleted,
    // after COM has been closed.
    gdiplus_.reset();
    ::CoUninitialize();
}

// The old payload goes first, so a copy that fails leaves no archive from an earlier test behind.
void PlacePayload(const std::wstring& archive) {
    const std::wstring payload = std::wstring(GetInstallerFolder().GetData()) + L"\\kx.zip";
    ::DeleteFileW(payload.c_str());
    if (!archive.empty()) ::CopyFileW(archive.c_str(), payload.c_str(), FALSE);
}

// A line counts once however often it holds the text. A log that cannot be opened gives 0.
int CountLogLines(const char* text) {
    std::ifstream in(GetLogFilePath().GetData(), std::ios::binary);
    std::string line;
    int count = 0;
    while (std::getline(in, line)) count += line.find(text) != std::string::npos;
    return count;
}

std::wstring SaveScreenshot(HWND window, const wchar_t* name) {
    RECT rc = {};
    if (!::GetWindowRect(window, &rc)) return std::wstring();
    const int width = rc.right - rc.left, height = rc.bottom - rc.top;
    // The pixels come from the screen and not from the window, so anything lying over the window
    // is captured too.
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    ::BitBlt(memory, 0, 0, width, height, screen, rc.left, rc.top, SRCCOPY);
    ::SelectObject(memory, old);

    const std::wstring folder = BuildTreePath(L"test-artifacts\\wizard");
    CreateDirectoryPath(folder.c_str());
    const std::wstring path = folder + L"\\" + name + L".png";
    CLSID png = {};
    bool saved = false;
    if (PngEncoder(png)) {
        // Made only after the bitmap has left the memory DC, as GDI+ requires, and destroyed at
        // the end of this block, before the bitmap is deleted.
        Gdiplus::Bitmap image(bitmap, nullptr);
        saved = image.Save(path.c_str(), &png, nullptr) == Gdiplus::Ok;
    }
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    return saved ? path : std::wstring();
}

void WizardTest::SetUp() {
    ResetInstallState();
    frame_ = CreateMainWindow(nullptr, nullptr, false, L"Tavimo", {}, {}, 0x10CC0000,
                              WS_EX_WINDOWEDGE, true);
    // Checked before Window(), which goes through frame_. A failure here skips the test body, but
    // TearDown still runs and therefore tests frame_ for null.
    ASSERT_NE(frame_, nullptr);
    ASSERT_NE(Window(), nullptr);
    PumpMessages();
    // Parameterised tests are named ".../N": one folder level per test.
    std::wstring name = Utf16(::testing::UnitTest::GetInstance()->current_test_info()->name());
    for (wchar_t& ch : name)
        if (ch == L'/') ch = L'_';
    installFolder_ = FreshFolder(L"wizard\\" + name);
    KxInstallInfo::Instance().installPath = installFolder_.c_str();
}

void WizardTest::TearDown() {
    if (frame_ != nullptr) {
        // A test may already have closed the window through its button or destroyed it.
        if (!WindowGone()) ::DestroyWindow(Window());
        PumpMessages();
        delete frame_;  // joins the worker
        frame_ = nullptr;
    }
    PlacePayload(std::wstring());
}

void WizardTest::Click(const wchar_t* name) {
    CControlUI* control = Find(name);
    ASSERT_NE(control, nullptr);
    PostClick(Window(), CentreOf(control));
    PumpMessages();
}

void WizardTest::ClickOnly(const wchar_t* name) {
    CControlUI* control = Find(name);
    ASSERT_NE(control, nullptr);
    PostClick(Window(), CentreOf(control));
    MSG msg;
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        ::DispatchMessageW(&msg);
        // Leaves the loop after the release has been dispatched, so its handler has run but
        // messages it posted are still waiting.
        if (msg.message == WM_LBUTTONUP) break;
    }
}

int WizardTest::Page() {
    auto* tabs = Find<CTabLayoutUI>(KX_SKIN_TAB_INSTALL);
    return tabs != nullptr ? tabs->GetCurSel() : -1;
}

bool WizardTest::WaitForPage(int page, DWORD timeoutMs) {
    // A window that is gone is ruled out first, so the page is not looked up in it.
    return PumpUntil([&] { return !WindowGone() && Page() == page; }, timeoutMs);
}

void WizardTest::Shoot(const wchar_t* name) {
    ::InvalidateRect(Window(), nullptr, FALSE);
    // Gives the repaint time to reach the screen before it is copied.
    PumpFor(100);
    EXPECT_FALSE(SaveScreenshot(Window(), name).empty());
}

// Each unit from 128 up becomes one question mark, so the result is fit for test messages only.
std::string WizardTest::Narrow(const wchar_t* text) {
    std::string out;
    for (; *text != 0; ++text) out += static_cast<char>(*text < 128 ? *text : '?');
    return out;
}

// Widens byte by byte, which is right for ASCII names such as those of the tests.
std::wstring WizardTest::Utf16(const char* text) {
    return std::wstring(text, text + strlen(text));
}

void PumpFor(DWORD ms) {
    // The condition never holds, so the full time passes while messages are still handled, which a
    // plain sleep would not do.
    PumpUntil([] { return false; }, ms);
}
