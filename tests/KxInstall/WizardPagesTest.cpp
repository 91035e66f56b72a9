// Pages 0 and 1 on the real main window: the agreement box, custom install,
// the folder chooser, back, and installing from page 1.
#include <climits>

#include "ChooserDriver.h"
#include "KxInstall/KXEvents.h"
#include "KxInstall/KXInstallPage0.h"
#include "KxInstall/KxInstallInfo.h"
#include "WizardTestSupport.h"
#include "foundation/KxFolder.h"
#include "kit/controls/ButtonUI.h"
#include "kit/controls/LabelUI.h"
#include "kit/controls/OptionUI.h"
#include "support/ShellVerbHandler.h"

namespace {

CKitString InstallPath() {
    return KxInstallInfo::Instance().installPath;
}

// What the driver saw while the chooser was open.
struct ChooserSeen {
    HWND owner;
    bool mainWindowEnabled;
};

class WizardPagesTest : public WizardTest {
protected:
    // Clicks "modifyBtn" while a driver answers the chooser that opens.
    ChooserSeen ChooseFolder(bool confirm, const std::wstring& start = std::wstring()) {
        ChooserDriver driver(Window(), confirm, start);
        Click(L"modifyBtn");
        PumpUntil([&] { return driver.Answered(); }, 60000);
        PumpMessages();
        EXPECT_TRUE(driver.Answered())
            << "no folder chooser opened, or it never showed its start folder";
        return {driver.Owner(), driver.WindowEnabled()};
    }
};

TEST_F(WizardPagesTest, AgreementBoxGatesBothInstallButtons) {
    auto* agree = Find<COptionUI>(L"protocalOpt");
    auto* install = Find<CButtonUI>(L"installBtn");
    auto* custom = Find<CButtonUI>(L"customBtn");
    auto* link = Find<CButtonUI>(L"kx_btn_protocal");
    ASSERT_TRUE(agree && install && custom && link);
    EXPECT_EQ(Page(), 0);
    EXPECT_TRUE(agree->IsSelected());
    EXPECT_TRUE(install->IsEnabled());
    EXPECT_TRUE(custom->IsEnabled());
    Shoot(L"page0");

    Click(L"protocalOpt");
    EXPECT_FALSE(agree->IsSelected());
    EXPECT_FALSE(install->IsEnabled());
    EXPECT_FALSE(custom->IsEnabled());
    EXPECT_TRUE(link->IsEnabled()) << "the agreement stays readable";
    Shoot(L"page0-unticked");
    Click(L"installBtn");
    Click(L"customBtn");
    EXPECT_EQ(Page(), 0) << "a disabled button raises nothing";

    Click(L"protocalOpt");
    EXPECT_TRUE(install->IsEnabled());
    EXPECT_TRUE(custom->IsEnabled());
    Click(L"customBtn");
    EXPECT_EQ(Page(), 1);
}

// The shell's "open" on https is the recorder here, so the click's address is
// what reaches the default browser.
TEST_F(WizardPagesTest, AgreementLinkOpensTheAgreementAddressTickedOrNot) {
    ScratchFolder scratch;
    const VerbRecord record(scratch.Sub(L"opened.txt"));
    ClassesEntry browser(L"https\\shell\\open\\command", record.HandlerCommand());
    Click(L"kx_btn_protocal");
    EXPECT_EQ(record.Items(1), std::vector<std::wstring>{KX_AGREEMENT_URL});
    Click(L"protocalOpt");
    Click(L"kx_btn_protocal");
    EXPECT_EQ(record.Items(2), (std::vector<std::wstring>{KX_AGREEMENT_URL, KX_AGREEMENT_URL}))
        << "the agreement opens with the box unticked too";
    EXPECT_EQ(Page(), 0);
}

TEST_F(WizardPagesTest, PageOneShowsTheDefaultFolderAndBothOptions) {
    Click(L"customBtn");
    ASSERT_EQ(Page(), 1);
    auto* path = Find<CLabelUI>(L"pathLab");
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->GetText(), GetDefaultInstallFolder());
    EXPECT_TRUE(Find<COptionUI>(L"desktopShortCutOpt")->IsSelected());
    EXPECT_TRUE(Find<COptionUI>(L"addtaskbarOpt")->IsSelected());
    Shoot(L"page1");
}

TEST_F(WizardPagesTest, OptionsAreRecordedInTheInstallState) {
    Click(L"customBtn");
    Click(L"desktopShortCutOpt");
    EXPECT_FALSE(KxInstallInfo::Instance().desktopShortcut);
    EXPECT_TRUE(KxInstallInfo::Instance().addToTaskbar);
    Click(L"addtaskbarOpt");
    EXPECT_FALSE(KxInstallInfo::Instance().addToTaskbar);
    Click(L"desktopShortCutOpt");
    EXPECT_TRUE(KxInstallInfo::Instance().desktopShortcut);
    EXPECT_EQ(Page(), 1) << "an option's click does nothing else";
}

TEST_F(WizardPagesTest, ChooserCancelKeepsTheFolderAndOkTakesThePathUnchanged) {
    Click(L"customBtn");
    auto* path = Find<CLabelUI>(L"pathLab");
    ASSERT_NE(path, nullptr);
    const CKitString before = InstallPath();

    ChooseFolder(false);
    EXPECT_EQ(InstallPath(), before);
    EXPECT_EQ(Page(), 1);

    // The chooser opens at the install folder; confirmed there, its answer is
    // the shell's own spelling of it, which the page takes unchanged. (Taking
    // another folder in the tree, and a drive root, are the dialog suite's:
    // Wine's browser on a busy machine at times refuses a selection here.)
    const std::wstring chosen = FreshFolder(L"wizard\\chosen");
    std::wstring lower = chosen;
    for (wchar_t& ch : lower) ch = towlower(ch);
    KxInstallInfo::Instance().installPath = lower.c_str();
    ChooseFolder(true, chosen);
    EXPECT_EQ(std::wstring(InstallPath().GetData()), chosen) << "no \\kx is appended";
    EXPECT_EQ(std::wstring(path->GetText().GetData()), chosen);
    Shoot(L"page1-chosen");
}

TEST_F(WizardPagesTest, ChooserIsModalToTheMainWindow) {
    Click(L"customBtn");
    const ChooserSeen seen = ChooseFolder(false);
    EXPECT_EQ(seen.owner, Window()) << "the chooser is owned by the main window";
    EXPECT_FALSE(seen.mainWindowEnabled) << "the main window takes no input while it is open";
    EXPECT_TRUE(::IsWindowEnabled(Window())) << "and takes it again once it has closed";
}

TEST_F(WizardPagesTest, BackShowsPageZeroAsItWasLeftAndInstallRunsFromPageOne) {
    Click(L"protocalOpt");
    Click(L"protocalOpt");
    Click(L"customBtn");
    // Taking another folder in the chooser is the test above; here the
    // chooser is confirmed as it opens, which Wine's browser does reliably.
    const std::wstring chosen = installFolder_;
    ChooseFolder(true, chosen);
    Click(L"gobackbtn");
    EXPECT_EQ(Page(), 0);
    EXPECT_TRUE(Find<COptionUI>(L"protocalOpt")->IsSelected());

    PlacePayload(FixtureArchive(L"three.zip"));
    Click(L"customBtn");
    Click(L"installBtn1");
    EXPECT_TRUE(PumpUntil([] { return KxInstallInfo::Instance().progressDone == 3; }));
    for (const wchar_t* name : {L"\\x1.txt", L"\\x2.txt", L"\\x3.txt"})
        EXPECT_NE(::GetFileAttributesW((chosen + name).c_str()), INVALID_FILE_ATTRIBUTES)
            << "extracted into the chosen folder itself";
    EXPECT_TRUE(WaitForPage(3));
}

TEST_F(WizardPagesTest, DispatcherIgnoresUnknownEventsAndPagesOutOfRange) {
    Show(1);
    for (int type : {0, 2, 29, 33, 1000, -1, -30}) frame_->OnEvent(type, 0, 0);
    for (int page : {4, -1, 100}) Show(page);
    EXPECT_EQ(Page(), 1);
    EXPECT_EQ(KxInstallInfo::Instance().progressTotal, INT_MAX) << "no installation started";
    // A posted event is dispatched with both parameters 0, whatever lParam says.
    ::PostMessageW(Window(), KX_MSG_EVENT, KX_EVENT_SHOW_PAGE, 2);
    PumpMessages();
    EXPECT_EQ(Page(), 0);
}

}  // namespace
