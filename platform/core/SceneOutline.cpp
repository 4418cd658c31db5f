#include "platform/core/SceneOutline.h"

namespace Okavel {

bool SceneOutline::Read(const std::string& text, int maxDepth) {
    _stack.clear();
    _orders.clear();
    _maxDepth = maxDepth;
    _tooDeep = false;
    return nlohmann::json::sax_parse(text, this) && !_tooDeep;
}

bool SceneOutline::Value() {
    if (!_stack.empty() && !_stack.back().isObject) ++_stack.back().elements;
    return true;
}

bool SceneOutline::Open(bool isObject) {
    Value();
    if (static_cast<int>(_stack.size()) >= _maxDepth) {
        _tooDeep = true;
        return false;
    }
    Frame frame;
    frame.isObject = isObject;
    frame.keepsKeys = isObject && !_stack.empty() && _stack.back().isObject && _stack.back().lastKey == "states";
    _stack.push_back(std::move(frame));
    return true;
}

bool SceneOutline::key(std::string& name) {
    Frame& frame = _stack.back();
    frame.lastKey = name;
    if (frame.keepsKeys) frame.keys.push_back(name);
    return true;
}

bool SceneOutline::Close() {
    Frame frame = std::move(_stack.back());
    _stack.pop_back();
    if (frame.keepsKeys) _stack.back().statesOrder = std::move(frame.keys);
    if (!frame.statesOrder.empty()) _orders.push_back({PointerTo(_stack.size()), std::move(frame.statesOrder)});
    return true;
}

// The path to the value now open at this depth (the frames below it name the way).
nlohmann::json::json_pointer SceneOutline::PointerTo(size_t depth) const {
    nlohmann::json::json_pointer pointer;
    for (size_t i = 0; i < depth; ++i) {
        const Frame& f = _stack[i];
        if (f.isObject) pointer.push_back(f.lastKey);
        else pointer.push_back(std::to_string(f.elements - 1));
    }
    return pointer;
}

} // namespace Okavel
