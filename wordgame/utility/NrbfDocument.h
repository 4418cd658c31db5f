#pragma once
// A parsed .NET Remoting binary stream: every object of the graph by id, with
// member values that are primitives, nulls or references. Parsing checks every
// length against the input and every count against a budget that grows with the
// input's size, so a hostile file costs bounded memory and time.
#include "wordgame/utility/NrbfTypes.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Brightwell::Quorrel::Utility::Nrbf {

struct Value {
    enum class Kind : std::uint8_t { Null, Boolean, Integer, Single, Real, Text, Reference };
    Kind kind = Kind::Null;
    // Boolean, Integer (UInt64 kept bit for bit), Reference id, and the bits of a
    // Single, kept apart from Real so that a NaN's payload survives.
    std::int64_t integer = 0;
    double real = 0;
};

struct ClassInfo {
    std::string name;
    std::vector<std::string> memberNames;
    std::int32_t libraryId = 0; // 0 for system classes

    // Position of a member, or -1; of the last one when a name repeats, as the
    // platform's reader lets a later value overwrite an earlier one.
    int IndexOf(std::string_view member) const;
};

struct Object {
    enum class Kind : std::uint8_t { Class, Array, String };
    Kind kind = Kind::Class;
    std::shared_ptr<const ClassInfo> info; // classes only
    std::vector<Value> values;             // members in declared order, or array elements
    std::string text;                      // strings only
};

class Document {
public:
    // Throws SerializationException for anything that is not a well-formed stream.
    static Document Parse(std::string_view bytes);

    std::int32_t RootId() const { return _rootId; }
    // Never null for ids that a parsed reference names: Parse checked them all.
    const Object* Find(std::int32_t id) const;
    size_t ElementBudget() const { return _elementBudget; }
    size_t ObjectCount() const { return _objects.size(); }

private:
    friend class Parser;
    std::int32_t _rootId = 0;
    size_t _elementBudget = 0;
    std::unordered_map<std::int32_t, Object> _objects;
};

} // namespace Brightwell::Quorrel::Utility::Nrbf
