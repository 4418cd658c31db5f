#pragma once
// A parsed .NET Remoting binary stream: every object of the graph by id, with
// member values that are primitives, nulls or references. Parsing checks every
// length against the input and every count against a budget that grows with the
// input's size, so a hostile file costs bounded memory and time.
//
// A progress file holds tens of thousands of small objects, so the document
// keeps them flat: the objects in one vector, all their values in another, and
// ids mapped to objects through dense tables.
#include "wordgame/utility/NrbfTypes.h"

#include <bit>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Brightwell::Quorrel::Utility::Nrbf {

struct Value {
    enum class Kind : std::uint8_t { Null, Boolean, Integer, Single, Real, Text, Reference };
    Kind kind = Kind::Null;
    // Boolean, Integer (UInt64 kept bit for bit), Reference id, the bits of a
    // Single (kept apart from Real so that a NaN's payload survives) and the
    // bits of a Real.
    std::int64_t integer = 0;

    double Real() const { return std::bit_cast<double>(integer); }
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
    std::uint32_t first = 0;         // of the values, or the string's place among the texts
    std::uint32_t count = 0;         // values: members in declared order, or array elements
    const ClassInfo* info = nullptr; // classes only
};

class Document {
public:
    // Throws SerializationException for anything that is not a well-formed stream.
    static Document Parse(std::string_view bytes);

    std::int32_t RootId() const { return _rootId; }
    // Never null for ids that a parsed reference names: Parse checked them all.
    const Object* Find(std::int32_t id) const;
    // Position of an object among ObjectCount(), for tables kept beside the document.
    size_t IndexOf(const Object& object) const { return static_cast<size_t>(&object - _objects.data()); }
    std::span<const Value> Values(const Object& object) const {
        return {_values.data() + object.first, object.count};
    }
    const std::string& Text(const Object& string) const { return _texts[string.first]; }
    size_t ElementBudget() const { return _elementBudget; }
    size_t ObjectCount() const { return _objects.size(); }

private:
    friend class Parser;
    std::int32_t _rootId = 0;
    size_t _elementBudget = 0;
    std::vector<Object> _objects;
    std::vector<Value> _values;
    std::vector<std::string> _texts;
    std::vector<std::unique_ptr<ClassInfo>> _classes;
    // Place + 1 of the object with each id (0: none). Ids the platform's writer
    // gives count up from 1, and value types take negative ones; an id beyond
    // what the input could number goes to the map.
    std::vector<std::uint32_t> _positiveIds;
    std::vector<std::uint32_t> _negativeIds;
    std::unordered_map<std::int32_t, std::uint32_t> _sparseIds;
};

} // namespace Brightwell::Quorrel::Utility::Nrbf
