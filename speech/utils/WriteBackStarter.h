#pragma once
// Starts unpacked files on their way to the disk from a thread of its own. Starting
// a write-back waits whenever the disk's queue is full; the threads unpacking hand
// each file over once written and go on inflating the next, so the disk and the
// inflating keep busy at the same time.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <thread>

namespace Sprekto::Utils {

class WriteBackStarter {
public:
    WriteBackStarter();
    // Returns once every file handed over has been started and closed.
    ~WriteBackStarter();
    WriteBackStarter(const WriteBackStarter&) = delete;
    WriteBackStarter& operator=(const WriteBackStarter&) = delete;

    // Takes over the open descriptor; waits while many are waiting already, so
    // that a slow disk never runs the process out of descriptors.
    void Add(int descriptor);

private:
    void Work();

    std::mutex _lock;
    std::condition_variable _changed;
    std::deque<int> _waiting;
    bool _closing = false;
    std::thread _thread;
};

} // namespace Sprekto::Utils
