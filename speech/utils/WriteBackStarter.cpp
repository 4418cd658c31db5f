#include "speech/utils/WriteBackStarter.h"

#include "speech/utils/DiskFlush.h"

#include <unistd.h>

namespace Sprekto::Utils {

namespace {

constexpr std::size_t WaitingLimit = 64;

} // namespace

WriteBackStarter::WriteBackStarter() : _thread([this] { Work(); }) {}

WriteBackStarter::~WriteBackStarter() {
    {
        std::lock_guard lock(_lock);
        _closing = true;
    }
    _changed.notify_all();
    _thread.join();
}

void WriteBackStarter::Add(int descriptor) {
    {
        std::unique_lock lock(_lock);
        _changed.wait(lock, [this] { return _waiting.size() < WaitingLimit; });
        _waiting.push_back(descriptor);
    }
    _changed.notify_all();
}

void WriteBackStarter::Work() {
    for (;;) {
        int descriptor = -1;
        {
            std::unique_lock lock(_lock);
            _changed.wait(lock, [this] { return !_waiting.empty() || _closing; });
            if (_waiting.empty()) return;
            descriptor = _waiting.front();
            _waiting.pop_front();
        }
        _changed.notify_all();
        DiskFlush::Start(descriptor);
        ::close(descriptor);
    }
}

} // namespace Sprekto::Utils
