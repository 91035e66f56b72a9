// Page 2 on the real main window: the progress text and bar, the completion
// (handled once, page 3 about one second later) and the failure page.
#include <climits>

#include "KxInstall/KXEvents.h"
#include "KxInstall/KxInstallInfo.h"
#include "WizardTestSupport.h"
#include "foundation/KxFolder.h"
#include "kit/controls/LabelUI.h"
#include "kit/controls/ProgressUI.h"

namespace {

// The trailing space belongs to the label text: the percentage follows it directly, and the tests
// compare the whole string.
const std::wstring kStatus = L"正在安装，请不要关闭 ";

// The desktop folder comes back without a closing backslash, so the separator is added here. The
// same path serves as a file in most tests and as a folder in the one that blocks the shortcut.
std::wstring DesktopLink() {
    return std::wstring(GetDesktopFolder().GetData()) + L"\\Tavimo.lnk";
}

// Feeds page 2 with made-up reports in place of the worker's. The desktop link is the visible sign
// that a completion was handled, so each test has to start without one.
class WizardProgressTest : public WizardTest {
protected:
    // Both removals are tried because neither does the other's work: DeleteFileW leaves a folder
    // alone and RemoveDirectoryW leaves a file alone. The call that does not apply fails, and its
    // result is ignored.
    void SetUp() override {
        ::DeleteFileW(DesktopLink().c_str());
        ::RemoveDirectoryW(DesktopLink().c_str());  // left by a failed run
        WizardTest::SetUp();
    }
    // Stores a report as the worker does and lets the posted message refresh page 2.
    void Report(int done, int total) {
        // Both numbers are stored before the message is posted, because the message carries only
        // the event and page 2 has to find the new pair when it handles it.
        KxInstallInfo::Instance().progressDone = done;
        KxInstallInfo::Instance().progressTotal = total;
        ::PostMessageW(Window(), KX_MSG_EVENT, KX_EVENT_PROGRESS, 0);
        PumpMessages();
    }
    std::wstring Text() { return Find<CLabelUI>(KX_SKIN_INSTALLPROGLAB)->GetText().GetData(); }
    int Bar() { return Find<CProgressUI>(KX_SKIN_INSTALL_PRG)->GetValue(); }
};

// The percentage is rounded to one decimal while the bar drops the fraction: 2 of 3 gives 66.7%
// but a bar of 66. Completion has a field of its own because the text cannot tell it.
struct ProgressCase {
    int done;
    int total;
    const wchar_t* percent;
    int bar;
    bool completes;
};

class ProgressText : public WizardProgressTest,
                     public ::testing::WithParamInterface<ProgressCase> {};

// The shortcut must exist as soon as the report is handled, whereas page 3 must still be absent
// half a second later.
TEST_P(ProgressText, ShowsOneDecimalAndTruncatesTheBar) {
    const ProgressCase& c = GetParam();
    EXPECT_EQ(Bar(), 0) << "page 2 starts its bar at 0";
    Report(c.done, c.total);
    EXPECT_EQ(Text(), kStatus + c.percent);
    EXPECT_EQ(Bar(), c.bar);
    EXPECT_EQ(Exists(DesktopLink()), c.completes);
    // The timer shows page 3 about a second after the completion, never before.
    PumpFor(500);
    EXPECT_NE(Page(), KX_PAGE_COMPLETION);
    // A report that does not complete has to use up the whole 1500 ms here and give false, so
    // those cases take about two seconds each.
    EXPECT_EQ(WaitForPage(KX_PAGE_COMPLETION, 1500), c.completes);
}

// 2499 of 2500 is 99.96%, which rounds to 100.0% although the bar stays at 99 and nothing
// completes. Done equal to total is what completes, even for 0 of 0, which must show 100.0%.
INSTANTIATE_TEST_SUITE_P(Reports, ProgressText,
                         ::testing::Values(ProgressCase{0, INT_MAX, L"0.0%", 0, false},
                                           ProgressCase{0, 5, L"0.0%", 0, false},
                                           ProgressCase{1, 3, L"33.3%", 33, false},
                                           ProgressCase{2, 3, L"66.7%", 66, false},
                                           ProgressCase{2499, 2500, L"100.0%", 99, false},
                                           ProgressCase{5, 5, L"100.0%", 100, true},
                                           ProgressCase{0, 0, L"100.0%", 100, true}));

// Deleting the link between two equal reports exposes a second completion, since that would create
// the link again.
TEST_F(WizardProgressTest, CompletionIsHandledOnce) {
    Report(5, 5);
    ASSERT_TRUE(Exists(DesktopLink()));
    ::DeleteFileW(DesktopLink().c_str());
    Report(5, 5);
    EXPECT_EQ(Text(), kStatus + L"100.0%");
    EXPECT_FALSE(Exists(DesktopLink())) << "no second shortcut";
    EXPECT_TRUE(WaitForPage(KX_PAGE_COMPLETION));
    PumpFor(1500);
    EXPECT_EQ(Page(), KX_PAGE_COMPLETION) << "the timer fired once";
}

// A folder under the link's own name makes saving the link fail. It outlasts this test and is
// removed by the fixture's next SetUp.
TEST_F(WizardProgressTest, AFailedShortcutIsLoggedOnceAndPageThreeStillFollows) {
    const char kLine[] =
        "KxInstall\\KXInstallPage2 CKXInstallPage2::OnProgChanged CreateShortcut error.";
    ::CreateDirectoryW(DesktopLink().c_str(), nullptr);  // no link can be saved there
    // The log may already hold this line from earlier tests, so only the growth of the count is
    // compared.
    const int logged = CountLogLines(kLine);
    Report(4, 4);
    Report(4, 4);
    EXPECT_EQ(CountLogLines(kLine), logged + 1);
    EXPECT_TRUE(WaitForPage(KX_PAGE_COMPLETION));
}

// The foreign timer has the id next to the wizard's and can fire many times in 200 ms. A handler
// that ignored the id would leave the first page.
TEST_F(WizardProgressTest, OtherTimersAreLeftAlone) {
    ::SetTimer(Window(), KX_TIMER_INSTALL_DONE + 1, 10, nullptr);
    PumpFor(200);
    ::KillTimer(Window(), KX_TIMER_INSTALL_DONE + 1);
    EXPECT_EQ(Page(), KX_PAGE_AGREEMENT);
}

// The option is cleared after the window was created, so this also requires that it is read at
// completion and not stored at creation.
TEST_F(WizardProgressTest, UntickedDesktopOptionMakesNoShortcut) {
    KxInstallInfo::Instance().desktopShortcut = false;
    Report(3, 3);
    EXPECT_FALSE(Exists(DesktopLink()));
    EXPECT_TRUE(WaitForPage(KX_PAGE_COMPLETION));
}

TEST_F(WizardProgressTest, RealInstallShowsEachPageOnTheWay) {
    PlacePayload(FixtureArchive(L"three.zip"));
    Click(KX_SKIN_INSTALL_BTN);
    EXPECT_EQ(Page(), KX_PAGE_PROGRESS);
    // The worker's progress reaches the label through messages, so the queue has to be pumped
    // while waiting for the text.
    ASSERT_TRUE(PumpUntil([&] { return Text() == kStatus + L"100.0%"; }));
    EXPECT_EQ(Bar(), 100);
    // This shot has to fall within the second or so between completion and page 3.
    Shoot(L"page2");
    EXPECT_TRUE(Exists(DesktopLink()));
    ASSERT_TRUE(WaitForPage(KX_PAGE_COMPLETION));
    Shoot(L"page3");
}

// Each show of page 2 queues a job of its own, also while page 2 is shown.
// A job takes its copy of the install folder as it is queued, so each job's
// extraction lands in a folder of its own.
TEST_F(WizardProgressTest, EachShowOfPageTwoQueuesAnotherJob) {
    PlacePayload(FixtureArchive(L"three.zip"));
    const std::wstring second = FreshFolder(L"wizard\\second-job");
    frame_->OnEvent(KX_EVENT_SHOW_PAGE, KX_PAGE_PROGRESS, 0);
    // Changed after the first job is queued and before the second. If a job read the folder only
    // when it ran, the first could extract into the second folder and the wait on installFolder_
    // would run out.
    KxInstallInfo::Instance().installPath = second.c_str();
    frame_->OnEvent(KX_EVENT_SHOW_PAGE, KX_PAGE_PROGRESS, 0);
    EXPECT_EQ(Page(), KX_PAGE_PROGRESS);
    for (const std::wstring& folder : {installFolder_, second}) {
        const bool extracted = PumpUntil(
            [&] {
                return Exists(folder + L"\\x1.txt") && Exists(folder + L"\\x2.txt") &&
                       Exists(folder + L"\\x3.txt");
            },
            10000);
        EXPECT_TRUE(extracted) << "no job extracted into " << Narrow(folder.c_str());
    }
}

// Deleting the frame joins the worker, so the counters are final right afterwards and need no
// pumping or waiting.
TEST_F(WizardProgressTest, DeletingTheWindowWaitsForTheRunningExtraction) {
    PlacePayload(FixtureArchive(L"slow.zip"));
    int destroyCalls = 0;
    frame_->SetOnDestroy([&] { ++destroyCalls; });
    // Click would go on pumping after the release; this returns at once, so the window can be
    // destroyed while the extraction still runs.
    ClickOnly(KX_SKIN_INSTALL_BTN);
    ::DestroyWindow(Window());
    EXPECT_LT(KxInstallInfo::Instance().progressDone, 3000) << "still extracting";
    delete frame_;
    // Cleared so that TearDown does not delete the frame a second time.
    frame_ = nullptr;
    EXPECT_EQ(destroyCalls, 1);
    EXPECT_EQ(KxInstallInfo::Instance().progressDone, 3000) << "the archive was finished";
    EXPECT_EQ(KxInstallInfo::Instance().progressTotal, 3000);
}

struct FailureCase {
    const wchar_t* archive;  // empty: no kx.zip at all
    const char* logLine;
    const wchar_t* shot;
};

class FailurePage : public WizardProgressTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailurePage, ShowsTheFailureAndStopsThere) {
    const FailureCase& c = GetParam();
    // An empty archive name becomes an empty path, for which PlacePayload only removes kx.zip.
    PlacePayload(*c.archive ? FixtureArchive(c.archive) : std::wstring());
    const int logged = CountLogLines(c.logLine);
    Click(KX_SKIN_INSTALL_BTN);
    ASSERT_TRUE(PumpUntil([&] { return Text() == L"安装失败"; }));
    Shoot(c.shot);
    // Longer than the delay before page 3, so a timer started by mistake would show.
    PumpFor(1500);
    EXPECT_EQ(Page(), KX_PAGE_PROGRESS) << "no page 3 after a failure";
    EXPECT_EQ(Text(), L"安装失败") << "later refreshes keep the failure";
    EXPECT_FALSE(Exists(DesktopLink()));
    EXPECT_EQ(CountLogLines(c.logLine), logged + 1);
    // A line with the long text also contains the short one, so equal counts mean that each
    // extraction error in the log carries the full prefix.
    EXPECT_EQ(
        CountLogLines("KxInstall\\KXInstallPage2 CKXInstallPage2::OnProgChanged ExtractZip error."),
        CountLogLines("ExtractZip error."));
    Click(KX_SKIN_CLOSEBTN2);
    EXPECT_TRUE(WindowGone()) << "the close button still closes";
}

// A failure does not need a failed entry: the first two cases log 0 and the damaged archive logs
// 4, yet the page shows the same text for all three.
INSTANTIATE_TEST_SUITE_P(
    Archives, FailurePage,
    ::testing::Values(
        FailureCase{L"", "ExtractZip error. failed entries: 0", L"page2-missing"},
        FailureCase{L"truncated.zip", "ExtractZip error. failed entries: 0", L"page2-unreadable"},
        FailureCase{L"damaged.zip", "ExtractZip error. failed entries: 4", L"page2-damaged"}));

}  // namespace
