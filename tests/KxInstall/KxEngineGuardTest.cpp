// Guards that run in child processes of their own (EngineGuardChild.cpp).
#include <gtest/gtest.h>

#include "support/ChildProcess.h"
#include "support/Files.h"
#include "support/Fixtures.h"

namespace {

int RunChild(const std::wstring& arguments) {
    return RunAndWait(SiblingProgram(L"kx_engine_guard_child.exe"),
                      L"kx_engine_guard_child.exe " + arguments);
}

}  // namespace

// A race need not show in every process, so several fresh ones try it.
TEST(KxInstallInfoFirstUse, ConcurrentFirstCallsCreateOneRecord) {
    for (int run = 0; run < 5; ++run) EXPECT_EQ(RunChild(L"instance"), 0) << "run " << run;
}

TEST(KXInstallThreadDestruction, DestroyedWhileAJobRunsTheJobFinishesAndTheQueuedOneIsDropped) {
    const std::wstring dest = FreshFolder(L"guard_worker");
    EXPECT_EQ(RunChild(L"worker \"" + FixtureArchive(L"three.zip") + L"\" \"" + dest + L"\""), 0)
        << "a crash is the dispatch through a worker whose derived part is gone";
    EXPECT_EQ(ReadBytes(dest + L"\\x3.txt"), "xxx");
}
