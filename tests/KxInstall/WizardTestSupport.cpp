#include "WizardTestSupport.h"

#include <gdiplus.h>
#include <objbase.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "KxInstall/KxInstallInfo.h"
#include "WizardInterimSkin.h"
#include "foundation/KxFolder.h"
#include "foundation/KxLog.h"
#include "kit/layout/TabLayoutUI.h"

namespace {

// A directory of the build (KX_BINARY_DIR, a host path) as a Windows path.
std::wstring BuildPath(const wchar_t* relative) {
    const char* binary = std::getenv("KX_BINARY_DIR");
    std::wstring path = L"Z:";
    for (const char* p = binary ? binary : ""; *p; ++p)
        path += *p == '/' ? L'\\' : static_cast<wchar_t>(*p);
    return path + L"\\" + relative;
}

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

void ResetInstallState() {
    KxInstallInfo& info = KxInstallInfo::Instance();
    info.desktopShortcut = true;
    info.addToTaskbar = true;
    info.progressDone = 0;
    info.progressTotal = INT_MAX;
    info.extractFailed = 0;
    info.extractState = KX_EXTRACT_PENDING;
}

}  // namespace

void WizardEnvironment::SetUp() {
    ::CoInitialize(nullptr);
    Gdiplus::GdiplusStartupInput input;
    Gdiplus::GdiplusStartup(&gdiplusToken_, &input, nullptr);
}

void WizardEnvironment::TearDown() {
    Gdiplus::GdiplusShutdown(gdiplusToken_);
    ::CoUninitialize();
}

std::wstring FixtureArchivePath(const wchar_t* name) {
    return BuildPath(L"fixtures\\zip\\") + name;
}

void PlacePayload(const std::wstring& archive) {
    const std::wstring payload = std::wstring(GetInstallerFolder().GetData()) + L"\\kx.zip";
    ::DeleteFileW(payload.c_str());
    if (!archive.empty()) ::CopyFileW(archive.c_str(), payload.c_str(), FALSE);
}

std::wstring FreshTempFolder(const wchar_t* name) {
    wchar_t temp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    std::wstring folder = std::wstring(temp) + L"kxwizard-" +
                          std::to_wstring(::GetCurrentProcessId()) + L"-" + name;
    CreateDirectoryPath(folder.c_str());
    return folder;
}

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
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    ::BitBlt(memory, 0, 0, width, height, screen, rc.left, rc.top, SRCCOPY);
    ::SelectObject(memory, old);

    const std::wstring folder = BuildPath(L"test-artifacts\\wizard");
    CreateDirectoryPath(folder.c_str());
    const std::wstring path = folder + L"\\" + name + L".png";
    CLSID png = {};
    bool saved = false;
    if (PngEncoder(png)) {
        Gdiplus::Bitmap image(bitmap, nullptr);
        saved = image.Save(path.c_str(), &png, nullptr) == Gdiplus::Ok;
    }
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    return saved ? path : std::wstring();
}

void WizardTest::SetUp() {
    UseSkinFolder("KXMainFrame.xml", kInterimSkin);
    ResetInstallState();
    frame_ = CreateMainWindow(nullptr, nullptr, false, L"Tavimo", {}, {}, 0x10CC0000,
                              WS_EX_WINDOWEDGE, true);
    ASSERT_NE(frame_, nullptr);
    ASSERT_NE(Window(), nullptr);
    PumpMessages();
    installFolder_ = FreshTempFolder(
        Utf16(::testing::UnitTest::GetInstance()->current_test_info()->name()).c_str());
    KxInstallInfo::Instance().installPath = installFolder_.c_str();
}

void WizardTest::TearDown() {
    if (frame_ == nullptr) return;
    if (!WindowGone()) ::DestroyWindow(Window());
    PumpMessages();
    delete frame_;  // joins the worker
    frame_ = nullptr;
    PlacePayload(std::wstring());
}

void WizardTest::Click(const wchar_t* name) {
    CControlUI* control = Find(name);
    ASSERT_NE(control, nullptr);
    PostClick(Window(), CentreOf(control));
    PumpMessages();
}

int WizardTest::Page() {
    auto* tabs = Find<CTabLayoutUI>(L"tabInstall");
    return tabs != nullptr ? tabs->GetCurSel() : -1;
}

bool WizardTest::WaitForPage(int page, DWORD timeoutMs) {
    return PumpUntil([&] { return !WindowGone() && Page() == page; }, timeoutMs);
}

void WizardTest::Shoot(const wchar_t* name) {
    ::InvalidateRect(Window(), nullptr, FALSE);
    PumpFor(100);
    EXPECT_FALSE(SaveScreenshot(Window(), name).empty());
}

std::string WizardTest::Narrow(const wchar_t* text) {
    std::string out;
    for (; *text != 0; ++text) out += static_cast<char>(*text < 128 ? *text : '?');
    return out;
}

std::wstring WizardTest::Utf16(const char* text) {
    return std::wstring(text, text + strlen(text));
}

void PumpFor(DWORD ms) {
    PumpUntil([] { return false; }, ms);
}
