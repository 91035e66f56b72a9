// setup.exe as a user runs it, in a folder of its own with kx.zip beside it:
// every way of closing the wizard ends the process with exit code 0, and a
// close during the extraction hides the window at once while the process
// finishes the archive.
#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/Files.h"
#include "support/Fixtures.h"

namespace {

// Centres of the skin's controls in client coordinates.
const POINT kCloseButton = {667, 23};  // closebtn .. closebtn3
const POINT kInstallButton = {350, 286};
const POINT kCustomButton = {629, 386};
const POINT kInstallButton1 = {350, 220};
const POINT kCompleteButton = {350, 224};

struct Search {
    DWORD process;
    HWND found;
};

BOOL CALLBACK FindWizard(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<Search*>(data);
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    wchar_t className[32] = {};
    ::GetClassNameW(window, className, 32);
    if (process != search->process || wcscmp(className, L"kxmainframe") != 0) return TRUE;
    search->found = window;
    return FALSE;
}

template <typename Condition>
bool WaitFor(Condition condition, DWORD timeoutMs) {
    for (DWORD waited = 0; !condition(); waited += 20) {
        if (waited > timeoutMs) return false;
        ::Sleep(20);
    }
    return true;
}

class SetupRun {
public:
    explicit SetupRun(const wchar_t* archive) : folder_(FreshFolder(L"setup-exit")) {
        ::CopyFileW(BuildTreePath(L"dist\\setup.exe").c_str(),
                    (folder_ + L"\\setup.exe").c_str(), FALSE);
        ::CopyFileW(FixtureArchive(archive).c_str(), (folder_ + L"\\kx.zip").c_str(), FALSE);
    }

    bool Start() {
        if (!child_.Start(folder_ + L"\\setup.exe", L"setup.exe")) return false;
        return WaitFor([&] { return (window_ = Find()) != nullptr && ::IsWindowVisible(window_); },
                       20000);
    }
    HWND Find() {
        Search search = {child_.Id(), nullptr};
        ::EnumWindows(&FindWizard, reinterpret_cast<LPARAM>(&search));
        return search.found;
    }
    void Click(POINT pt) {
        const LPARAM at = MAKELPARAM(pt.x, pt.y);
        ::PostMessageW(window_, WM_MOUSEMOVE, 0, at);
        ::PostMessageW(window_, WM_LBUTTONDOWN, MK_LBUTTON, at);
        ::PostMessageW(window_, WM_LBUTTONUP, 0, at);
        ::Sleep(300);
    }
    HWND Window() const { return window_; }
    bool Shown() { return ::IsWindow(window_) && ::IsWindowVisible(window_); }
    ChildProcess& Child() { return child_; }

private:
    std::wstring folder_;
    ChildProcess child_;
    HWND window_ = nullptr;
};

struct CloseCase {
    const char* name;
    std::function<void(SetupRun&)> close;
};

class SetupClose : public ::testing::TestWithParam<CloseCase> {};

TEST_P(SetupClose, EndsWithExitCodeZero) {
    SetupRun run(L"three.zip");
    ASSERT_TRUE(run.Start());
    GetParam().close(run);
    EXPECT_EQ(run.Child().Wait(30000), 0);
}

void WaitForCompletion(SetupRun& run) {
    ::Sleep(3000);  // three small files, then the one-second timer
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SetupClose,
    ::testing::Values(CloseCase{"Page0CloseButton", [](SetupRun& run) { run.Click(kCloseButton); }},
                      CloseCase{"Page1CloseButton",
                                [](SetupRun& run) {
                                    run.Click(kCustomButton);
                                    run.Click(kCloseButton);
                                }},
                      CloseCase{"SystemClose",
                                [](SetupRun& run) {
                                    ::PostMessageW(run.Window(), WM_SYSCOMMAND, SC_CLOSE, 0);
                                }},
                      CloseCase{"AltF4",
                                [](SetupRun& run) {
                                    ::PostMessageW(run.Window(), WM_SYSKEYDOWN, VK_F4,
                                                   1 | (1 << 29));
                                }},
                      CloseCase{"Page3CloseButton",
                                [](SetupRun& run) {
                                    run.Click(kInstallButton);
                                    WaitForCompletion(run);
                                    run.Click(kCloseButton);
                                }},
                      CloseCase{"CompleteButton",
                                [](SetupRun& run) {
                                    run.Click(kCustomButton);
                                    run.Click(kInstallButton1);
                                    WaitForCompletion(run);
                                    run.Click(kCompleteButton);
                                }}),
    [](const ::testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

// The default install folder, as the installer computes it.
std::wstring DefaultInstallFolder() {
    wchar_t programFiles[MAX_PATH] = {};
    ::SHGetFolderPathW(nullptr, CSIDL_PROGRAM_FILES, nullptr, SHGFP_TYPE_CURRENT, programFiles);
    return std::wstring(programFiles) + L"\\kx";
}

TEST(SetupCloseDuringExtraction, HidesAtOnceAndFinishesTheArchive) {
    const std::wstring last = DefaultInstallFolder() + L"\\slow\\2999.bin";
    RemoveTree(DefaultInstallFolder());
    SetupRun run(L"slow.zip");
    ASSERT_TRUE(run.Start());
    run.Click(kInstallButton);
    run.Click(kCloseButton);
    EXPECT_TRUE(WaitFor([&] { return !run.Shown(); }, 1000)) << "the window goes at once";
    EXPECT_FALSE(run.Child().HasEnded()) << "the process waits for the extraction";
    EXPECT_FALSE(Exists(last));
    EXPECT_EQ(run.Child().Wait(120000), 0);
    EXPECT_TRUE(Exists(last)) << "the whole archive was extracted";
}

}  // namespace
