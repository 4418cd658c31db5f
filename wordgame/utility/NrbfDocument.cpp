#include "wordgame/utility/NrbfDocument.h"

#include "wordgame/utility/SerializationException.h"

#include <algorithm>
#include <array>
#include <climits>
#include <fmt/format.h>
#include <unordered_set>

namespace Brightwell::Quorrel::Utility::Nrbf {

int ClassInfo::IndexOf(std::string_view member) const {
    for (size_t i = memberNames.size(); i-- > 0;) {
        if (memberNames[i] == member) return static_cast<int>(i);
    }
    return -1;
}

const Object* Document::Find(std::int32_t id) const {
    std::uint32_t place = 0;
    if (id > 0 && static_cast<size_t>(id) < _positiveIds.size()) {
        place = _positiveIds[static_cast<size_t>(id)];
    } else if (id < 0 && id != INT32_MIN && static_cast<size_t>(-id) < _negativeIds.size()) {
        place = _negativeIds[static_cast<size_t>(-id)];
    } else if (auto it = _sparseIds.find(id); it != _sparseIds.end()) {
        place = it->second;
    }
    return place == 0 ? nullptr : &_objects[place - 1];
}

namespace {

[[noreturn]] void Fail(const std::string& message) {
    throw SerializationException(message);
}

struct MemberType {
    BinaryType binary = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::None;
};

struct Metadata {
    const ClassInfo* info = nullptr;
    std::vector<MemberType> types; // empty for classes written without member types
    bool typed = false;
};

// Nested objects recurse; real files nest three deep at most.
constexpr int maxDepth = 64;

} // namespace

class Parser {
public:
    explicit Parser(std::string_view bytes) : _data(bytes), _denseIds(bytes.size() + 64) {
        // Capped so that a value's place always fits its 32 bits.
        _document._elementBudget = std::min<size_t>(bytes.size() * 16 + 4096, UINT32_MAX);
        _budget = _document._elementBudget;
        // A level and its stars take about 37 bytes and hold five values: room
        // for the objects of a typical file without growing.
        _document._objects.reserve(bytes.size() / 16);
        _document._values.reserve(bytes.size() / 6);
        _references.reserve(bytes.size() / 32);
    }

    Document Run() {
        if (U8() != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader))
            Fail("Missing stream header");
        _document._rootId = I32();
        I32(); // header id
        const std::int32_t major = I32();
        const std::int32_t minor = I32();
        if (major != 1 || minor != 0) Fail(fmt::format("Unsupported stream version {}.{}", major, minor));
        for (;;) {
            const auto type = U8();
            if (type == static_cast<std::uint8_t>(RecordType::MessageEnd)) break;
            if (type == static_cast<std::uint8_t>(RecordType::BinaryLibrary)) {
                ReadLibrary();
                continue;
            }
            ReadObject(type, 0);
        }
        if (!_document.Find(_document._rootId))
            Fail(fmt::format("Root object {} is not defined", _document._rootId));
        for (std::int32_t id : _references) {
            if (!_document.Find(id)) Fail(fmt::format("Reference to undefined object {}", id));
        }
        return std::move(_document);
    }

private:
    void Need(size_t count) {
        if (count > _data.size() - _pos) Fail("Unexpected end of stream");
    }
    std::uint8_t U8() {
        Need(1);
        return static_cast<std::uint8_t>(_data[_pos++]);
    }
    std::uint64_t Raw(size_t size) {
        Need(size);
        std::uint64_t value = 0;
        for (size_t i = 0; i < size; ++i)
            value |= std::uint64_t(static_cast<std::uint8_t>(_data[_pos + i])) << (8 * i);
        _pos += size;
        return value;
    }
    std::int32_t I32() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(Raw(4))); }
    std::int32_t Count(const char* what) {
        const std::int32_t count = I32();
        if (count < 0) Fail(fmt::format("Negative {} {}", what, count));
        return count;
    }
    std::string String() {
        std::uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            if (shift > 28) Fail("Malformed string length");
            const std::uint8_t part = U8();
            length |= std::uint32_t(part & 0x7F) << shift;
            if ((part & 0x80) == 0) break;
        }
        Need(length);
        std::string text(_data.substr(_pos, length));
        _pos += length;
        return text;
    }

    void Charge(size_t elements) {
        if (elements > _budget) Fail("Element count exceeds what the stream can hold");
        _budget -= elements;
    }

    // Adds an object under its id; returns its place among the objects.
    size_t Define(std::int32_t id, Object::Kind kind) {
        if (id == 0) Fail("Object id 0 is not allowed");
        const size_t place = _document._objects.size();
        std::uint32_t* slot = IdSlot(id);
        if (slot && *slot != 0) Fail(fmt::format("Object {} is defined twice", id));
        if (slot) {
            *slot = static_cast<std::uint32_t>(place + 1);
        } else if (!_document._sparseIds.try_emplace(id, static_cast<std::uint32_t>(place + 1)).second) {
            Fail(fmt::format("Object {} is defined twice", id));
        }
        _document._objects.push_back({kind, 0, 0, nullptr});
        return place;
    }

    // The dense table's entry for an id, grown as needed; null for an id the
    // input could not have numbered, which the sparse map takes.
    std::uint32_t* IdSlot(std::int32_t id) {
        if (id == INT32_MIN) return nullptr;
        const auto magnitude = static_cast<size_t>(id < 0 ? -id : id);
        if (magnitude > _denseIds) return nullptr;
        auto& table = id < 0 ? _document._negativeIds : _document._positiveIds;
        if (magnitude >= table.size())
            table.resize(std::min(_denseIds + 1, std::max(magnitude + 1, table.size() * 2)));
        return &table[magnitude];
    }

    void ReadLibrary() {
        const std::int32_t id = I32();
        String();
        if (!_libraries.insert(id).second) Fail(fmt::format("Library {} is defined twice", id));
    }

    void RequireLibrary(std::int32_t id) {
        if (!_libraries.count(id)) Fail(fmt::format("Reference to undefined library {}", id));
    }

    Value ReadPrimitive(PrimitiveType type) {
        Value value;
        switch (type) {
        case PrimitiveType::Boolean:
            value.kind = Value::Kind::Boolean;
            value.integer = U8() != 0;
            return value;
        case PrimitiveType::Byte:
            value.kind = Value::Kind::Integer;
            value.integer = U8();
            return value;
        case PrimitiveType::SByte:
            value.kind = Value::Kind::Integer;
            value.integer = static_cast<std::int8_t>(U8());
            return value;
        case PrimitiveType::Int16:
            value.kind = Value::Kind::Integer;
            value.integer = static_cast<std::int16_t>(Raw(2));
            return value;
        case PrimitiveType::UInt16:
            value.kind = Value::Kind::Integer;
            value.integer = static_cast<std::uint16_t>(Raw(2));
            return value;
        case PrimitiveType::Int32:
            value.kind = Value::Kind::Integer;
            value.integer = I32();
            return value;
        case PrimitiveType::UInt32:
            value.kind = Value::Kind::Integer;
            value.integer = static_cast<std::uint32_t>(Raw(4));
            return value;
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime:
            value.kind = Value::Kind::Integer;
            value.integer = static_cast<std::int64_t>(Raw(8));
            return value;
        case PrimitiveType::Single: {
            value.kind = Value::Kind::Single;
            value.integer = static_cast<std::uint32_t>(Raw(4));
            return value;
        }
        case PrimitiveType::Double:
            value.kind = Value::Kind::Real;
            value.integer = static_cast<std::int64_t>(Raw(8));
            return value;
        case PrimitiveType::Char: {
            // One UTF-8 encoded character.
            const std::uint8_t lead = U8();
            const size_t extra = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : 3;
            Need(extra);
            _pos += extra;
            value.kind = Value::Kind::Integer;
            value.integer = lead;
            return value;
        }
        case PrimitiveType::Decimal:
            String();
            value.kind = Value::Kind::Text;
            return value;
        default:
            Fail(fmt::format("Invalid primitive type {}", static_cast<int>(type)));
        }
    }

    PrimitiveType ReadPrimitiveType() {
        const auto type = static_cast<PrimitiveType>(U8());
        switch (type) {
        case PrimitiveType::None:
        case PrimitiveType::Null:
        case PrimitiveType::String:
            Fail(fmt::format("Invalid primitive type {}", static_cast<int>(type)));
        default:
            if (static_cast<int>(type) > static_cast<int>(PrimitiveType::String)) {
                Fail(fmt::format("Invalid primitive type {}", static_cast<int>(type)));
            }
            return type;
        }
    }

    MemberType ReadTypeInfo(BinaryType binary) {
        MemberType type{binary, PrimitiveType::None};
        switch (binary) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            type.primitive = ReadPrimitiveType();
            break;
        case BinaryType::SystemClass:
            String();
            break;
        case BinaryType::Class:
            String();
            RequireLibrary(I32());
            break;
        case BinaryType::String:
        case BinaryType::Object:
        case BinaryType::ObjectArray:
        case BinaryType::StringArray:
            break;
        default:
            Fail(fmt::format("Invalid binary type {}", static_cast<int>(binary)));
        }
        return type;
    }

    BinaryType ReadBinaryType() {
        const std::uint8_t code = U8();
        if (code > static_cast<std::uint8_t>(BinaryType::PrimitiveArray))
            Fail(fmt::format("Invalid binary type {}", code));
        return static_cast<BinaryType>(code);
    }

    // Reads one record in a member or element position. Null runs are only
    // allowed inside arrays; their length is returned through nullRun.
    Value ReadRecordValue(int depth, size_t* nullRun) {
        for (;;) {
            const std::uint8_t code = U8();
            switch (static_cast<RecordType>(code)) {
            case RecordType::BinaryLibrary:
                ReadLibrary();
                continue;
            case RecordType::MemberReference: {
                Value value;
                value.kind = Value::Kind::Reference;
                value.integer = I32();
                _references.push_back(static_cast<std::int32_t>(value.integer));
                return value;
            }
            case RecordType::ObjectNull:
                return {};
            case RecordType::ObjectNullMultiple256:
            case RecordType::ObjectNullMultiple: {
                if (!nullRun) Fail("Null run outside an array");
                const size_t run = code == static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256)
                                       ? U8()
                                       : static_cast<size_t>(Count("null run"));
                if (run == 0) Fail("Empty null run");
                *nullRun = run;
                return {};
            }
            case RecordType::MemberPrimitiveTyped:
                return ReadPrimitive(ReadPrimitiveType());
            default: {
                Value value;
                value.kind = Value::Kind::Reference;
                value.integer = ReadObject(code, depth + 1);
                return value;
            }
            }
        }
    }

    Value ReadMember(const MemberType& type, int depth) {
        if (type.binary == BinaryType::Primitive) return ReadPrimitive(type.primitive);
        return ReadRecordValue(depth, nullptr);
    }

    // Reads an array's elements and makes them the values of the object at `place`.
    void ReadElements(size_t place, size_t count, const MemberType& type, int depth) {
        Charge(count);
        auto& values = _document._values;
        if (type.binary == BinaryType::Primitive) {
            Need(count); // every primitive takes at least one byte
            const size_t first = values.size();
            values.reserve(first + count);
            for (size_t i = 0; i < count; ++i)
                values.push_back(ReadPrimitive(type.primitive));
            SetValues(place, first, count);
            return;
        }
        // Elements may be objects written in place, whose own values come first.
        std::vector<Value> elements;
        elements.reserve(std::min(count, _data.size() - _pos));
        while (elements.size() < count) {
            size_t run = 0;
            Value value = ReadRecordValue(depth, &run);
            if (run == 0) {
                elements.push_back(value);
                continue;
            }
            if (run > count - elements.size()) Fail("Null run beyond the end of its array");
            elements.resize(elements.size() + run);
        }
        SetValues(place, values.size(), count);
        values.insert(values.end(), elements.begin(), elements.end());
    }

    void SetValues(size_t place, size_t first, size_t count) {
        Object& object = _document._objects[place];
        object.first = static_cast<std::uint32_t>(first);
        object.count = static_cast<std::uint32_t>(count);
    }

    const Metadata& FindMetadata(std::int32_t metadataId) {
        // Objects of a file alternate between a few classes: look there first.
        for (const auto& [id, metadata] : _recentMetadata) {
            if (metadata && id == metadataId) return *metadata;
        }
        auto it = _metadata.find(metadataId);
        if (it == _metadata.end()) Fail(fmt::format("Reference to undefined class metadata {}", metadataId));
        _recentMetadata[_nextRecent] = {metadataId, it->second};
        _nextRecent = (_nextRecent + 1) % _recentMetadata.size();
        return *it->second;
    }

    std::int32_t ReadClass(RecordType type, int depth) {
        const std::int32_t id = I32();
        // Shared, not copied: every object after a class's first names it by id.
        const Metadata* shared = nullptr;
        if (type == RecordType::ClassWithId) {
            shared = &FindMetadata(I32());
        } else {
            auto built = std::make_unique<Metadata>();
            Metadata& metadata = *built;
            auto info = std::make_unique<ClassInfo>();
            info->name = String();
            const std::int32_t memberCount = Count("member count");
            Need(static_cast<size_t>(memberCount)); // every name takes at least one byte
            info->memberNames.reserve(static_cast<size_t>(memberCount));
            for (std::int32_t i = 0; i < memberCount; ++i)
                info->memberNames.push_back(String());
            metadata.typed = type == RecordType::ClassWithMembersAndTypes ||
                             type == RecordType::SystemClassWithMembersAndTypes;
            if (metadata.typed) {
                std::vector<BinaryType> binaries;
                binaries.reserve(static_cast<size_t>(memberCount));
                for (std::int32_t i = 0; i < memberCount; ++i)
                    binaries.push_back(ReadBinaryType());
                metadata.types.reserve(binaries.size());
                for (BinaryType binary : binaries)
                    metadata.types.push_back(ReadTypeInfo(binary));
            }
            if (type == RecordType::ClassWithMembersAndTypes || type == RecordType::ClassWithMembers) {
                info->libraryId = I32();
                RequireLibrary(info->libraryId);
            }
            metadata.info = info.get();
            _document._classes.push_back(std::move(info));
            _metadata[id] = built.get();
            shared = built.get();
            _metadataStore.push_back(std::move(built));
        }
        const Metadata& metadata = *shared;
        const size_t place = Define(id, Object::Kind::Class);
        _document._objects[place].info = metadata.info;
        const size_t members = metadata.info->memberNames.size();
        Charge(members);
        // The members' places come first; objects written in place inside
        // them add their own values after.
        auto& values = _document._values;
        const size_t first = values.size();
        values.resize(first + members);
        SetValues(place, first, members);
        for (size_t i = 0; i < members; ++i) {
            const Value value =
                metadata.typed ? ReadMember(metadata.types[i], depth) : ReadRecordValue(depth, nullptr);
            values[first + i] = value;
        }
        return id;
    }

    std::int32_t ReadBinaryArray(int depth) {
        const std::int32_t id = I32();
        const std::uint8_t shape = U8();
        if (shape > 5) Fail(fmt::format("Invalid array shape {}", shape));
        const std::int32_t rank = Count("array rank");
        if (rank < 1 || rank > 32) Fail(fmt::format("Invalid array rank {}", rank));
        size_t total = 1;
        for (std::int32_t i = 0; i < rank; ++i) {
            const auto length = static_cast<size_t>(Count("array length"));
            if (length != 0 && total > _budget / length)
                Fail("Element count exceeds what the stream can hold");
            total *= length;
        }
        if (shape >= 3) { // lower bounds of offset arrays
            for (std::int32_t i = 0; i < rank; ++i)
                I32();
        }
        const MemberType type = ReadTypeInfo(ReadBinaryType());
        ReadElements(Define(id, Object::Kind::Array), total, type, depth);
        return id;
    }

    std::int32_t ReadSingleArray(RecordType type, int depth) {
        const std::int32_t id = I32();
        const auto length = static_cast<size_t>(Count("array length"));
        MemberType element{BinaryType::Object, PrimitiveType::None};
        if (type == RecordType::ArraySinglePrimitive) element = {BinaryType::Primitive, ReadPrimitiveType()};
        ReadElements(Define(id, Object::Kind::Array), length, element, depth);
        return id;
    }

    std::int32_t ReadObject(std::uint8_t code, int depth) {
        if (depth > maxDepth) Fail("Objects are nested too deeply");
        const auto type = static_cast<RecordType>(code);
        switch (type) {
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
            return ReadClass(type, depth);
        case RecordType::BinaryObjectString: {
            const std::int32_t id = I32();
            std::string text = String();
            const size_t place = Define(id, Object::Kind::String);
            _document._objects[place].first = static_cast<std::uint32_t>(_document._texts.size());
            _document._texts.push_back(std::move(text));
            return id;
        }
        case RecordType::BinaryArray:
            return ReadBinaryArray(depth);
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString:
            return ReadSingleArray(type, depth);
        default:
            Fail(fmt::format("Unknown record type {} at offset {}", code, _pos - 1));
        }
    }

    std::string_view _data;
    size_t _pos = 0;
    size_t _budget = 0;
    size_t _denseIds; // the largest id the dense tables take
    Document _document;
    std::unordered_set<std::int32_t> _libraries;
    std::vector<std::unique_ptr<Metadata>> _metadataStore;
    std::unordered_map<std::int32_t, const Metadata*> _metadata;
    std::array<std::pair<std::int32_t, const Metadata*>, 4> _recentMetadata{};
    size_t _nextRecent = 0;
    std::vector<std::int32_t> _references;
};

Document Document::Parse(std::string_view bytes) {
    return Parser(bytes).Run();
}

} // namespace Brightwell::Quorrel::Utility::Nrbf
