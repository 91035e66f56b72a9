// Page 3 on the real main window: the completion sequence and its order, and
// the close button that skips it.
#include "KxInstall/KxInstallInfo.h"
#include "WizardTestSupport.h"
#include "foundation/KxUninstall.h"
#include "support/ChildProcess.h"
#include "support/ShellVerbHandler.h"

namespace {

bool EntryWritten() {
    HKEY key = nullptr;
    const bool found = ::RegOpenKeyExW(HKEY_LOCAL_MACHINE, GetUninstallEntryPath(), 0, KEY_READ,
                                       &key) == ERROR_SUCCESS;
    if (key != nullptr) ::RegCloseKey(key);
    return found;
}

// The entry key's last write, in FILETIME ticks; 0 when there is no entry.
ULONGLONG EntryLastWritten() {
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_LOCAL_MACHINE, GetUninstallEntryPath(), 0, KEY_READ, &key) !=
        ERROR_SUCCESS)
        return 0;
    FILETIME written = {};
    const LONG queried = ::RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr,
                                            nullptr, nullptr, nullptr, nullptr, nullptr, &written);
    ::RegCloseKey(key);
    return queried == ERROR_SUCCESS ? Ticks(written) : 0;
}

class WizardCompletionTest : public WizardTest {
protected:
    void SetUp() override {
        WizardTest::SetUp();
        RemoveUninstallEntry();
        ::RegDeleteKeyW(HKEY_LOCAL_MACHINE, GetUninstallEntryPath());
        // Page 3 as after an extraction, with the stand-in as the application.
        ASSERT_TRUE(::CopyFileW(SiblingProgram(L"kx_app_stand_in.exe").c_str(),
                                (installFolder_ + L"\\KXApp.exe").c_str(), FALSE));
        Show(KX_PAGE_COMPLETION);
        ASSERT_EQ(Page(), KX_PAGE_COMPLETION);
    }
    void TearDown() override {
        WizardTest::TearDown();
        RemoveUninstallEntry();
        ::RegDeleteKeyW(HKEY_LOCAL_MACHINE, GetUninstallEntryPath());
    }
    std::wstring Marker() { return installFolder_ + L"\\started.txt"; }
};

TEST_F(WizardCompletionTest, CompleteWritesTheEntryHidesClosesAndStartsTheApplication) {
    ClickOnly(KX_SKIN_COMPLETE_BTN);
    MSG msg;
    EXPECT_TRUE(EntryWritten());
    EXPECT_FALSE(::IsWindowVisible(Window())) << "hidden at once";
    EXPECT_TRUE(::PeekMessageW(&msg, Window(), WM_CLOSE, WM_CLOSE, PM_NOREMOVE))
        << "the close is posted, not yet handled";
    // The application starts while the hidden window still exists.
    for (int i = 0; i < 500 && ReadBytes(Marker()).empty(); ++i) ::Sleep(10);
    EXPECT_EQ(ReadBytes(Marker()), "entry=1 window=1 visible=0");
    PumpMessages();
    EXPECT_TRUE(WindowGone());
}

// The shell creates the pin's handler process before ShellExecuteW returns,
// so the handler's creation time is the moment of the pin, however late the
// handler gets to run. Wine's server stamps both that time and the key's last
// write from its one clock, request by request, so an entry written before
// the pin was last written no later than the handler's creation, and an entry
// written after it later.
TEST_F(WizardCompletionTest, TheUninstallEntryIsWrittenBeforeThePin) {
    ScratchFolder scratch;
    const VerbRecord record(scratch.Sub(L"pinned.txt"));
    ClassesEntry pin(L"lnkfile\\shell\\TaskbarPin\\command", record.HandlerCommand());
    Click(KX_SKIN_COMPLETE_BTN);
    const std::vector<RecordedCall> pins = record.Calls(1);
    ASSERT_EQ(pins.size(), 1u) << "the pin reached no handler";
    const ULONGLONG written = EntryLastWritten();
    ASSERT_NE(written, 0u) << "no uninstall entry";
    EXPECT_LE(written, pins[0].started)
        << "the entry was last written " << (written - pins[0].started) / 10
        << " us after the pin's handler was started";
}

TEST_F(WizardCompletionTest, CloseButtonSkipsTheSequence) {
    Shoot(L"page3-before-close");
    Click(KX_SKIN_CLOSEBTN3);
    EXPECT_TRUE(WindowGone());
    ::Sleep(500);
    EXPECT_FALSE(EntryWritten());
    EXPECT_TRUE(ReadBytes(Marker()).empty()) << "the application was not started";
}

TEST_F(WizardCompletionTest, MinimiseOnlyMinimises) {
    Click(KX_SKIN_MINBTN3);
    EXPECT_TRUE(::IsIconic(Window()));
    EXPECT_EQ(Page(), KX_PAGE_COMPLETION);
    EXPECT_FALSE(EntryWritten());
}

// A folder where the pin's temporary link would go makes the link fail.
class PinOption : public WizardCompletionTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        wchar_t temp[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, temp);
        blocker_ = std::wstring(temp) + L"Tavimo.lnk";
        ::CreateDirectoryW(blocker_.c_str(), nullptr);
        WizardCompletionTest::SetUp();
    }
    void TearDown() override {
        WizardCompletionTest::TearDown();
        ::RemoveDirectoryW(blocker_.c_str());
    }
    std::wstring blocker_;
};

TEST_P(PinOption, AFailedPinIsLoggedOnlyWhenThePinIsWanted) {
    const char kLine[] = "KxInstall\\KXInstallPage3 CKXInstallPage3::OnClick CreateShortcut error.";
    KxInstallInfo::Instance().addToTaskbar = GetParam();
    const int logged = CountLogLines(kLine);
    Click(KX_SKIN_COMPLETE_BTN);
    EXPECT_EQ(CountLogLines(kLine), logged + (GetParam() ? 1 : 0));
    EXPECT_TRUE(WindowGone()) << "the wizard closes all the same";
    EXPECT_TRUE(EntryWritten());
    for (int i = 0; i < 500 && ReadBytes(Marker()).empty(); ++i) ::Sleep(10);
    EXPECT_FALSE(ReadBytes(Marker()).empty()) << "the application is started all the same";
}

INSTANTIATE_TEST_SUITE_P(AddToTaskbar, PinOption, ::testing::Bool());

}  // namespace
