/*
 * Checks the order, overlap and stopping of the worker template's jobs, and the queue by itself. A
 * recording subclass notes each finished job, and a job can carry a future that holds it inside
 * ProcessJob, so a test decides what is running when Stop is called.
 */
#include "KxInstall/KXThread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <vector>

namespace {

struct TestJob {
    int id = 0;
    std::shared_future<void> release;  // when valid, the job waits for it
};

// Records which jobs ran, and whether two ever ran at once.
class RecordingThread : public CKXThread<TestJob> {
public:
    // The worker's thread calls the ProcessJob override, so it must end before this class's
    // members are destroyed.
    ~RecordingThread() override { Stop(); }

    std::vector<int> Done() {
        std::lock_guard<std::mutex> lock(mutex_);
        return done_;
    }
    std::promise<void> started;
    bool overlapped = false;

protected:
    void ProcessJob(TestJob& job) override {
        // exchange returns the earlier value, so true means another job was still inside.
        if (running_.exchange(true)) overlapped = true;
        if (job.release.valid()) {
            // A promise can be set only once, so each worker may get at most one job with a valid
            // release.
            started.set_value();
            job.release.wait();
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            done_.push_back(job.id);
        }
        running_ = false;
    }

private:
    std::mutex mutex_;
    std::vector<int> done_;
    std::atomic<bool> running_{false};
};

// Gives up silently after 20 seconds; the caller's comparison then shows which jobs are lacking.
void WaitFor(RecordingThread& worker, std::size_t count) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (worker.Done().size() < count && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

}  // namespace

TEST(KXThread, JobsRunOneAtATimeInPushOrder) {
    RecordingThread worker;
    for (int i = 1; i <= 50; ++i) worker.Push(TestJob{i, {}});
    WaitFor(worker, 50);
    std::vector<int> expected;
    for (int i = 1; i <= 50; ++i) expected.push_back(i);
    EXPECT_EQ(worker.Done(), expected);
    EXPECT_FALSE(worker.overlapped);
}

TEST(KXThread, AWorkerWithoutJobsStopsAtOnce) {
    // The destructor stops the worker again, so this also needs a second Stop to be harmless.
    for (int i = 0; i < 20; ++i) {
        RecordingThread worker;
        worker.Stop();
        EXPECT_TRUE(worker.Done().empty());
    }
}

TEST(KXThread, StopFinishesTheRunningJobAndDropsTheQueuedOnes) {
    std::promise<void> release;
    RecordingThread worker;
    worker.Push(TestJob{1, release.get_future().share()});
    // Job 1 is now running and held, so job 2 is certain to stay queued until Stop is called.
    worker.started.get_future().wait();
    worker.Push(TestJob{2, {}});
    auto stopping = std::async(std::launch::async, [&worker] { worker.Stop(); });
    EXPECT_EQ(stopping.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout)
        << "Stop must wait for the running job";
    release.set_value();
    stopping.get();
    EXPECT_EQ(worker.Done(), std::vector<int>{1});
    worker.Push(TestJob{3, {}});
    EXPECT_EQ(worker.Done(), std::vector<int>{1}) << "a job pushed after Stop never runs";
}

TEST(KXQueue, TryPopOnAnEmptyQueueLeavesTheJob) {
    CKXQueue<TestJob> queue;
    TestJob job{7, {}};
    EXPECT_FALSE(queue.TryPop(job));
    EXPECT_EQ(job.id, 7);
    queue.Append(TestJob{8, {}});
    EXPECT_TRUE(queue.TryPop(job));
    EXPECT_EQ(job.id, 8);
    EXPECT_TRUE(queue.IsEmpty());
}
