#include "platform/core/Routine.h"

namespace Okavel {

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(Routine child) {
    wait = Wait{};
    wait.kind = Wait::Kind::Child;
    wait.child = std::make_shared<Routine>(std::move(child));
    pending = true;
    return {*this};
}

bool Routine::Resume() {
    if (Done()) return false;
    _handle.promise().pending = false;
    _handle.resume();
    if (auto error = _handle.promise().error) {
        _handle.promise().error = nullptr;
        std::rethrow_exception(error);
    }
    return !_handle.done();
}

} // namespace Okavel
