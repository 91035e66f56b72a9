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

#include "SkinScene.h"
#include "WindowTestSupport.h"
#include "resources/KxSkinNames.h"
#include "support/ChildProcess.h"
#include "support/Files.h"
#include "support/Fixtures.h"

namespace {

// The centre of a control on its page in client coordinates, as the kit lays
// out the skin that this program embeds, the same archive as setup.exe's.
POINT PlaceOf(int page, const wchar_t* name) {
    static const bool embedded = UseEmbeddedSkin();
    CSkinScene scene;
    CKitString error;
    if (!embedded || !scene.Build(error) || !scene.ShowPage(page)) {
        // The failure is recorded without stopping the test: the caller gets 0,0 and its click
        // still goes out.
        ADD_FAILURE() << "the embedded skin does not build: " << error.GetData();
        return POINT{};
    }
    scene.Manager().DoLayout();
    CControlUI* control = scene.Find(name);
    if (control == nullptr) {
        ADD_FAILURE() << "the skin has no " << name;
        return POINT{};
    }
    return CentreOf(control);
}

struct Search {
    DWORD process;
    HWND found;
};

// EnumWindows goes on while this returns TRUE; the first match is stored and FALSE ends the
// search. Without a match, found stays null.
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

// Tests the condition before the limit, so one that already holds returns without sleeping. The
// limit counts sleeps, not real time: with 1000 there are 51 sleeps of 20 ms, and the last test
// comes at waited = 1020.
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

    // Must succeed before Click, Window or Shown is used, because the condition stores the window
    // handle they rely on. The window has to be visible, not just created.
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
    // The click goes to a position, not to a named control, so page must be the one the wizard is
    // showing. It is posted, so the pause gives the other process time to handle it and change
    // pages before the next step.
    void Click(int page, const wchar_t* name) {
        PostClick(window_, PlaceOf(page, name));
        ::Sleep(300);
    }
    HWND Window() const { return window_; }
    // False for a hidden window as well as for a destroyed one.
    bool Shown() { return ::IsWindow(window_) && ::IsWindowVisible(window_); }
    ChildProcess& Child() { return child_; }

private:
    std::wstring folder_;
    ChildProcess child_;
    HWND window_ = nullptr;
};

struct CloseCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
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

// The pause must outlast both the extraction and the timer, or the next click would be aimed at
// the completion page while the progress page still shows.
void WaitForCompletion(SetupRun& run) {
    ::Sleep(3000);  // three small files, then the one-second timer
}

// Each case starts on page 0 and clicks its way to the page it closes. The two completion cases
// install from different pages, so both install buttons are used. In the Alt+F4 message, the low 1
// is the repeat count and bit 29 says that Alt is held down.
INSTANTIATE_TEST_SUITE_P(
    Ways, SetupClose,
    ::testing::Values(
        CloseCase{"Page0CloseButton",
                  [](SetupRun& run) { run.Click(KX_PAGE_AGREEMENT, KX_SKIN_CLOSEBTN); }},
        CloseCase{"Page1CloseButton",
                  [](SetupRun& run) {
                      run.Click(KX_PAGE_AGREEMENT, KX_SKIN_CUSTOM_BTN);
                      run.Click(KX_PAGE_INSTALL_FOLDER, KX_SKIN_CLOSEBTN1);
                  }},
        CloseCase{"SystemClose",
                  [](SetupRun& run) { ::PostMessageW(run.Window(), WM_SYSCOMMAND, SC_CLOSE, 0); }},
        CloseCase{"AltF4",
                  [](SetupRun& run) {
                      ::PostMessageW(run.Window(), WM_SYSKEYDOWN, VK_F4, 1 | (1 << 29));
                  }},
        CloseCase{"Page3CloseButton",
                  [](SetupRun& run) {
                      run.Click(KX_PAGE_AGREEMENT, KX_SKIN_INSTALL_BTN);
                      WaitForCompletion(run);
                      run.Click(KX_PAGE_COMPLETION, KX_SKIN_CLOSEBTN3);
                  }},
        CloseCase{"CompleteButton",
                  [](SetupRun& run) {
                      run.Click(KX_PAGE_AGREEMENT, KX_SKIN_CUSTOM_BTN);
                      run.Click(KX_PAGE_INSTALL_FOLDER, KX_SKIN_INSTALL_BTN1);
                      WaitForCompletion(run);
                      run.Click(KX_PAGE_COMPLETION, KX_SKIN_COMPLETE_BTN);
                  }}),
    [](const ::testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

// The default install folder, as the installer computes it.
std::wstring DefaultInstallFolder() {
    wchar_t programFiles[MAX_PATH] = {};
    ::SHGetFolderPathW(nullptr, CSIDL_PROGRAM_FILES, nullptr, SHGFP_TYPE_CURRENT, programFiles);
    // For example, C:\Program Files gives C:\Program Files\kx.
    return std::wstring(programFiles) + L"\\kx";
}

TEST(SetupCloseDuringExtraction, HidesAtOnceAndFinishesTheArchive) {
    const std::wstring last = DefaultInstallFolder() + L"\\slow\\2999.bin";
    // A file left by an earlier run would make the check for an unfinished archive fail and the
    // final check prove nothing.
    RemoveTree(DefaultInstallFolder());
    SetupRun run(L"slow.zip");
    ASSERT_TRUE(run.Start());
    run.Click(KX_PAGE_AGREEMENT, KX_SKIN_INSTALL_BTN);
    run.Click(KX_PAGE_PROGRESS, KX_SKIN_CLOSEBTN2);
    EXPECT_TRUE(WaitFor([&] { return !run.Shown(); }, 1000)) << "the window goes at once";
    // Tells a hidden window from one that went because its process ended. Together with the absent
    // last file it shows that the close came in the middle of the extraction.
    EXPECT_FALSE(run.Child().HasEnded()) << "the process waits for the extraction";
    EXPECT_FALSE(Exists(last));
    EXPECT_EQ(run.Child().Wait(120000), 0);
    EXPECT_TRUE(Exists(last)) << "the whole archive was extracted";
}

}  // namespace
