// Scenarios that need a process of their own: the first calls of the install
// state's accessor, and a worker destroyed while its job runs (a pure virtual
// call ends the process). Exit code 0 when the scenario held.
#include <windows.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cwchar>
#include <future>
#include <set>
#include <thread>
#include <vector>

#include "KxInstall/KXInstallThread.h"
#include "KxInstall/KxInstallInfo.h"

// Says when its own part is gone and the install worker's destructor runs.
// Outside the anonymous namespace, so the compiler cannot bind the dispatch
// below to one override: it must go through the object as it stands.
class WatchedWorker : public CKXInstallThread {
public:
    explicit WatchedWorker(std::atomic<bool>& destroying) : destroying_(destroying) {}
    ~WatchedWorker() override { destroying_ = true; }
    // The way the worker's loop hands over the next queued job.
    void DispatchNext(UNINSTALL_INFO& job) { ProcessJob(job); }

private:
    std::atomic<bool>& destroying_;
};

namespace {

// Many threads released at once make the first call together.
int FirstCallsMakeOneRecord() {
    constexpr int kThreads = 32;
    std::atomic<int> ready{0};
    std::atomic<bool> go{false};
    std::vector<KxInstallInfo*> seen(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&, i] {
            ++ready;
            while (!go) {
            }
            seen[i] = &KxInstallInfo::Instance();
        });
    }
    while (ready < kThreads) {
    }
    go = true;
    for (std::thread& thread : threads) thread.join();
    const std::set<KxInstallInfo*> records(seen.begin(), seen.end());
    std::printf("records: %u\n", static_cast<unsigned>(records.size()));
    return records.size() == 1 ? 0 : 1;
}

// While the destroying thread waits for the running job, the worker must
// still be whole: the next job would be dispatched through it.
int DestroyedWhileAJobRuns(const wchar_t* archive, const wchar_t* dest) {
    std::atomic<bool> destroying{false};
    std::promise<void> started;
    std::atomic<bool> finished{false}, queuedRan{false};
    auto* worker = new WatchedWorker(destroying);
    UNINSTALL_INFO running;
    running.zipPath = archive;
    running.destFolder = dest;
    running.onProgress = [&](int done, int total) {
        if (done == 0) {
            started.set_value();
            while (!destroying) std::this_thread::yield();
            // Time for the destroying thread to reach its join.
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            UNINSTALL_INFO next;
            worker->DispatchNext(next);
        }
        if (done == total) finished = true;
    };
    UNINSTALL_INFO queued = running;
    queued.onProgress = [&](int, int) { queuedRan = true; };
    worker->Push(running);
    worker->Push(queued);
    started.get_future().wait();
    delete worker;
    std::printf("running job finished: %d, queued job ran: %d\n", finished.load(),
                queuedRan.load());
    return finished && !queuedRan ? 0 : 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc == 2 && std::wcscmp(argv[1], L"instance") == 0) return FirstCallsMakeOneRecord();
    if (argc == 4 && std::wcscmp(argv[1], L"worker") == 0)
        return DestroyedWhileAJobRuns(argv[2], argv[3]);
    std::fprintf(stderr, "usage: kx_engine_guard_child instance | worker <archive> <folder>\n");
    return 2;
}
