#include "platform/core/Object.h"

#include <atomic>

namespace Okavel {

namespace {
std::atomic<std::int64_t> nextId{1};
}

Object::Object() : _life(std::make_shared<Life>(Life{this})), _id(nextId++) {}

Object::~Object() { _life->object = nullptr; }

} // namespace Okavel
