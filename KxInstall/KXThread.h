#pragma once
// A small job runner: one worker thread takes queued jobs one at a time, in
// the order they were pushed. Lock order: the event's mutex, then the queue's
// mutex, and only inside the wait's condition.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

template <class Job>
class CKXQueue {
public:
    void Append(const Job& job) {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back(job);
    }

    // Leaves the job untouched when the queue is empty.
    bool TryPop(Job& job) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (jobs_.empty()) return false;
        job = jobs_.front();
        jobs_.pop_front();
        return true;
    }

    bool IsEmpty() {
        std::lock_guard<std::mutex> lock(mutex_);
        return jobs_.empty();
    }

private:
    std::deque<Job> jobs_;
    std::mutex mutex_;
};

class CKXEvent {
public:
    virtual ~CKXEvent() = default;

    std::mutex mutex;
    std::condition_variable_any condition;
};

template <class Job>
class CKXThread {
public:
    CKXThread() { Start(); }
    virtual ~CKXThread() { Stop(); }
    CKXThread(const CKXThread&) = delete;
    CKXThread& operator=(const CKXThread&) = delete;

    // Queues a copy of the job and wakes the worker; a job pushed after Stop
    // is never processed.
    void Push(const Job& job) {
        queue_.Append(job);
        std::lock_guard<std::mutex> lock(event_.mutex);
        event_.condition.notify_one();
    }

    // Lets a running job finish, drops the queued ones and joins the thread.
    // Safe to call more than once.
    void Stop() {
        stop_ = true;
        {
            std::lock_guard<std::mutex> lock(event_.mutex);
            event_.condition.notify_all();
        }
        if (thread_.joinable()) thread_.join();
    }

protected:
    virtual void Run() {
        for (;;) {
            {
                std::unique_lock<std::mutex> lock(event_.mutex);
                event_.condition.wait(lock, [this] { return stop_ || !queue_.IsEmpty(); });
            }
            if (stop_) return;
            while (!stop_) {
                Job job;
                if (!queue_.TryPop(job)) break;
                ProcessJob(job);
            }
        }
    }

    virtual void ProcessJob(Job& job) = 0;

private:
    void Start() {
        thread_ = std::thread([this] { Run(); });
    }

    CKXQueue<Job> queue_;
    CKXEvent event_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
};
