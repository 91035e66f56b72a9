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
        Click(KX_SKIN_MODIFY_BTN);
        PumpUntil([&] { return driver.Answered(); }, 60000);
        PumpMessages();
        EXPECT_TRUE(driver.Answered())
            << "no folder chooser opened, or it never showed its start folder";
        return {driver.Owner(), driver.WindowEnabled()};
    }
};

TEST_F(WizardPagesTest, AgreementBoxGatesBothInstallButtons) {
    auto* agree = Find<COptionUI>(KX_SKIN_PROTOCAL_OPT);
    auto* install = Find<CButtonUI>(KX_SKIN_INSTALL_BTN);
    auto* custom = Find<CButtonUI>(KX_SKIN_CUSTOM_BTN);
    auto* link = Find<CButtonUI>(KX_SKIN_KX_BTN_PROTOCAL);
    ASSERT_TRUE(agree && install && custom && link);
    EXPECT_EQ(Page(), KX_PAGE_AGREEMENT);
    EXPECT_TRUE(agree->IsSelected());
    EXPECT_TRUE(install->IsEnabled());
    EXPECT_TRUE(custom->IsEnabled());
    Shoot(L"page0");

    Click(KX_SKIN_PROTOCAL_OPT);
    EXPECT_FALSE(agree->IsSelected());
    EXPECT_FALSE(install->IsEnabled());
    EXPECT_FALSE(custom->IsEnabled());
    EXPECT_TRUE(link->IsEnabled()) << "the agreement stays readable";
    Shoot(L"page0-unticked");
    Click(KX_SKIN_INSTALL_BTN);
    Click(KX_SKIN_CUSTOM_BTN);
    EXPECT_EQ(Page(), KX_PAGE_AGREEMENT) << "a disabled button raises nothing";

    Click(KX_SKIN_PROTOCAL_OPT);
    EXPECT_TRUE(install->IsEnabled());
    EXPECT_TRUE(custom->IsEnabled());
    Click(KX_SKIN_CUSTOM_BTN);
    EXPECT_EQ(Page(), KX_PAGE_INSTALL_FOLDER);
}

// The shell's "open" on https is the recorder here, so the click's address is
// what reaches the default browser.
TEST_F(WizardPagesTest, AgreementLinkOpensTheAgreementAddressTickedOrNot) {
    ScratchFolder scratch;
    const VerbRecord record(scratch.Sub(L"opened.txt"));
    ClassesEntry browser(L"https\\shell\\open\\command", record.HandlerCommand());
    Click(KX_SKIN_KX_BTN_PROTOCAL);
    EXPECT_EQ(record.Items(1), std::vector<std::wstring>{KX_AGREEMENT_URL});
    Click(KX_SKIN_PROTOCAL_OPT);
    Click(KX_SKIN_KX_BTN_PROTOCAL);
    EXPECT_EQ(record.Items(2), (std::vector<std::wstring>{KX_AGREEMENT_URL, KX_AGREEMENT_URL}))
        << "the agreement opens with the box unticked too";
    EXPECT_EQ(Page(), KX_PAGE_AGREEMENT);
}

TEST_F(WizardPagesTest, PageOneShowsTheDefaultFolderAndBothOptions) {
    Click(KX_SKIN_CUSTOM_BTN);
    ASSERT_EQ(Page(), KX_PAGE_INSTALL_FOLDER);
    auto* path = Find<CLabelUI>(KX_SKIN_PATH_LAB);
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->GetText(), GetDefaultInstallFolder());
    EXPECT_TRUE(Find<COptionUI>(KX_SKIN_DESKTOP_SHORT_CUT_OPT)->IsSelected());
    EXPECT_TRUE(Find<COptionUI>(KX_SKIN_ADDTASKBAR_OPT)->IsSelected());
    Shoot(L"page1");
}

TEST_F(WizardPagesTest, OptionsAreRecordedInTheInstallState) {
    Click(KX_SKIN_CUSTOM_BTN);
    Click(KX_SKIN_DESKTOP_SHORT_CUT_OPT);
    EXPECT_FALSE(KxInstallInfo::Instance().desktopShortcut);
    EXPECT_TRUE(KxInstallInfo::Instance().addToTaskbar);
    Click(KX_SKIN_ADDTASKBAR_OPT);
    EXPECT_FALSE(KxInstallInfo::Instance().addToTaskbar);
    Click(KX_SKIN_DESKTOP_SHORT_CUT_OPT);
    EXPECT_TRUE(KxInstallInfo::Instance().desktopShortcut);
    EXPECT_EQ(Page(), KX_PAGE_INSTALL_FOLDER) << "an option's click does nothing else";
}

TEST_F(WizardPagesTest, ChooserCancelKeepsTheFolderAndOkTakesThePathUnchanged) {
    Click(KX_SKIN_CUSTOM_BTN);
    auto* path = Find<CLabelUI>(KX_SKIN_PATH_LAB);
    ASSERT_NE(path, nullptr);
    const CKitString before = InstallPath();

    ChooseFolder(false);
    EXPECT_EQ(InstallPath(), before);
    EXPECT_EQ(Page(), KX_PAGE_INSTALL_FOLDER);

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
    Click(KX_SKIN_CUSTOM_BTN);
    const ChooserSeen seen = ChooseFolder(false);
    EXPECT_EQ(seen.owner, Window()) << "the chooser is owned by the main window";
    EXPECT_FALSE(seen.mainWindowEnabled) << "the main window takes no input while it is open";
    EXPECT_TRUE(::IsWindowEnabled(Window())) << "and takes it again once it has closed";
}

TEST_F(WizardPagesTest, BackShowsPageZeroAsItWasLeftAndInstallRunsFromPageOne) {
    Click(KX_SKIN_PROTOCAL_OPT);
    Click(KX_SKIN_PROTOCAL_OPT);
    Click(KX_SKIN_CUSTOM_BTN);
    // Taking another folder in the chooser is the test above; here the
    // chooser is confirmed as it opens, which Wine's browser does reliably.
    const std::wstring chosen = installFolder_;
    ChooseFolder(true, chosen);
    Click(KX_SKIN_GOBACKBTN);
    EXPECT_EQ(Page(), KX_PAGE_AGREEMENT);
    EXPECT_TRUE(Find<COptionUI>(KX_SKIN_PROTOCAL_OPT)->IsSelected());

    PlacePayload(FixtureArchive(L"three.zip"));
    Click(KX_SKIN_CUSTOM_BTN);
    Click(KX_SKIN_INSTALL_BTN1);
    EXPECT_TRUE(PumpUntil([] { return KxInstallInfo::Instance().progressDone == 3; }));
    for (const wchar_t* name : {L"\\x1.txt", L"\\x2.txt", L"\\x3.txt"})
        EXPECT_NE(::GetFileAttributesW((chosen + name).c_str()), INVALID_FILE_ATTRIBUTES)
            << "extracted into the chosen folder itself";
    EXPECT_TRUE(WaitForPage(KX_PAGE_COMPLETION));
}

TEST_F(WizardPagesTest, DispatcherIgnoresUnknownEventsAndPagesOutOfRange) {
    Show(KX_PAGE_INSTALL_FOLDER);
    for (int type : {0, 2, 29, 33, 1000, -1, -30}) frame_->OnEvent(type, 0, 0);
    for (int page : {4, -1, 100}) Show(page);
    EXPECT_EQ(Page(), KX_PAGE_INSTALL_FOLDER);
    EXPECT_EQ(KxInstallInfo::Instance().progressTotal, INT_MAX) << "no installation started";
    // A posted event is dispatched with both parameters 0, whatever lParam says.
    ::PostMessageW(Window(), KX_MSG_EVENT, KX_EVENT_SHOW_PAGE, 2);
    PumpMessages();
    EXPECT_EQ(Page(), KX_PAGE_AGREEMENT);
}

}  // namespace
