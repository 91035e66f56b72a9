/*
 * Checks the process-wide install record and the worker thread that writes an extraction's outcome
 * into it. The plain tests look at the record's first values and at its single address; the
 * fixture tests push jobs to a worker. RunInstallJob hands the worker a callback that collects the
 * progress reports and, at the final one, copies the outcome out of the record and releases the
 * waiting test thread. A job without a callback gives no such signal, so that test polls for an
 * extracted file instead.
 */
#include "KxInstall/KxInstallInfo.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>
#include <vector>

#include "KxInstall/KXInstallThread.h"
#include "support/Files.h"
#include "support/Fixtures.h"

TEST(KxInstallInfo, StartsWithNoProgressAndBothOptionsOn) {
    KxInstallInfo& info = KxInstallInfo::Instance();
    EXPECT_TRUE(info.installPath.IsEmpty());
    EXPECT_TRUE(info.desktopShortcut);
    EXPECT_TRUE(info.addToTaskbar);
    EXPECT_EQ(info.progressDone.load(), 0);
    // With INT_MAX as the total, 0 done cannot pass for a finished job, which the tests below
    // recognise by done == total.
    EXPECT_EQ(info.progressTotal.load(), INT_MAX);
    EXPECT_EQ(info.extractState.load(), KX_EXTRACT_PENDING);
}

TEST(KxInstallInfo, ConcurrentCallsShareOneRecord) {
    std::vector<std::future<KxInstallInfo*>> calls;
    for (int i = 0; i < 16; ++i)
        calls.push_back(std::async(std::launch::async, [] { return &KxInstallInfo::Instance(); }));
    for (auto& call : calls) EXPECT_EQ(call.get(), &KxInstallInfo::Instance());
}

namespace {

// The worker records its outcome in the process-wide record; each test here
// puts the fields it changes back, so that the record's first state holds
// for the tests that run after it.
class KXInstallThread : public ::testing::Test {
protected:
    void SetUp() override {
        failed_ = KxInstallInfo::Instance().extractFailed.load();
        state_ = KxInstallInfo::Instance().extractState.load();
    }
    void TearDown() override {
        KxInstallInfo::Instance().extractFailed.exchange(failed_);
        KxInstallInfo::Instance().extractState.exchange(state_);
    }

private:
    std::int32_t failed_ = 0, state_ = 0;
};

struct Seen {
    std::vector<std::pair<int, int>> reports;
    std::int32_t stateAtFinalReport = -1;
    std::int32_t failedAtFinalReport = -1;
};

// The callback holds references to seen and finished, so worker is declared after both and is
// therefore destroyed, with its join, before them.
Seen RunInstallJob(const wchar_t* archive, const std::wstring& dest) {
    Seen seen;
    std::promise<void> finished;
    UNINSTALL_INFO job;
    job.zipPath = FixtureArchive(archive).c_str();
    job.destFolder = dest.c_str();
    job.onProgress = [&](int done, int total) {
        seen.reports.emplace_back(done, total);
        // This also holds for the single 0 of 0 report of a missing archive. The promise takes one
        // value, so a second matching report would make set_value throw.
        if (done == total) {
            seen.stateAtFinalReport = KxInstallInfo::Instance().extractState.load();
            seen.failedAtFinalReport = KxInstallInfo::Instance().extractFailed.load();
            finished.set_value();
        }
    };
    CKXInstallThread worker;
    worker.Push(job);
    finished.get_future().wait();
    return seen;
}

}  // namespace

TEST_F(KXInstallThread, ExtractsTheJobAndRecordsItsOutcomeBeforeTheFinalReport) {
    const std::wstring dest = FreshFolder(L"install_job");
    const Seen good = RunInstallJob(L"three.zip", dest);
    EXPECT_EQ(good.reports, (std::vector<std::pair<int, int>>{{0, 3}, {1, 3}, {2, 3}, {3, 3}}));
    EXPECT_EQ(good.stateAtFinalReport, KX_EXTRACT_FINISHED);
    EXPECT_EQ(good.failedAtFinalReport, 0);
    EXPECT_EQ(ReadBytes(dest + L"\\x2.txt"), "xx");

    const Seen damaged = RunInstallJob(L"damaged.zip", FreshFolder(L"install_damaged"));
    EXPECT_EQ(damaged.stateAtFinalReport, KX_EXTRACT_FINISHED);
    // Failed entries are counted without changing the state: four failures still end as finished.
    EXPECT_EQ(damaged.failedAtFinalReport, 4);

    const Seen missing = RunInstallJob(L"missing.zip", FreshFolder(L"install_missing"));
    EXPECT_EQ(missing.reports, (std::vector<std::pair<int, int>>{{0, 0}}));
    EXPECT_EQ(missing.stateAtFinalReport, KX_EXTRACT_NO_ARCHIVE);
}

TEST_F(KXInstallThread, AJobWithoutCallbackIsExtractedSilently) {
    const std::wstring dest = FreshFolder(L"install_silent");
    {
        CKXInstallThread worker;
        UNINSTALL_INFO job;
        job.zipPath = FixtureArchive(L"three.zip").c_str();
        job.destFolder = dest.c_str();
        worker.Push(job);
        // Destruction joins only after the running job; give it time to start.
        for (int i = 0; i < 2000 && !Exists(dest + L"\\x3.txt"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Read after the worker's join, since the file's existence alone does not show that its
    // contents were written.
    EXPECT_EQ(ReadBytes(dest + L"\\x3.txt"), "xxx");
}
