#pragma once
// One quick pass over a scene file's text, before it becomes JSON values:
// whether it is well formed, how deep its values nest, and in which order each
// state machine's states were written (JSON objects come out sorted by key, and
// the first state written is the one a machine starts in). The pass keeps no
// values, so it costs the same for every object however many there are, and a
// file nested too deep is refused before anything is built from it.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Okavel {

class SceneOutline {
public:
    struct StatesOrder {
        nlohmann::json::json_pointer owner; // the object holding "states"
        std::vector<std::string> names;     // as written
    };

    // False when the text is not JSON; tooDeep() tells nesting past the limit.
    bool Read(const std::string& text, int maxDepth);
    bool tooDeep() const { return _tooDeep; }
    const std::vector<StatesOrder>& statesOrders() const { return _orders; }

    // The reader's side of nlohmann's event interface.
    bool null() { return Value(); }
    bool boolean(bool) { return Value(); }
    bool number_integer(nlohmann::json::number_integer_t) { return Value(); }
    bool number_unsigned(nlohmann::json::number_unsigned_t) { return Value(); }
    bool number_float(nlohmann::json::number_float_t, const std::string&) { return Value(); }
    bool string(std::string&) { return Value(); }
    bool binary(nlohmann::json::binary_t&) { return Value(); }
    bool start_object(std::size_t) { return Open(true); }
    bool start_array(std::size_t) { return Open(false); }
    bool key(std::string& name);
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

private:
    struct Frame {
        bool isObject = false;
        bool keepsKeys = false; // the "states" of an object
        std::string lastKey;
        long long elements = 0; // in an array
        std::vector<std::string> keys;
        std::vector<std::string> statesOrder;
    };
    bool Value();
    bool Open(bool isObject);
    bool Close();
    nlohmann::json::json_pointer PointerTo(size_t depth) const;

    std::vector<Frame> _stack;
    std::vector<StatesOrder> _orders;
    int _maxDepth = 0;
    bool _tooDeep = false;
};

} // namespace Okavel
