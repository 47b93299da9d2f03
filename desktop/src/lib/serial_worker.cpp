/*
 * Runs queued jobs one at a time on a single thread, with the queue and the stop flag guarded by
 * one mutex.
 */
#include "desktop/src/lib/serial_worker.h"

namespace moasem {

SerialWorker::SerialWorker() {
  thread_ = std::thread([this] {
    for (;;) {
      std::function<void()> job;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        // Stops only once the queue is empty, so the destructor waits for jobs posted earlier.
        if (jobs_.empty()) return;
        job = std::move(jobs_.front());
        jobs_.pop_front();
      }
      // Runs unlocked, so a job may itself call post().
      job();
    }
  });
}

SerialWorker::~SerialWorker() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void SerialWorker::post(std::function<void()> job) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

}  // namespace moasem
