#include "wordgame/utility/NrbfReader.h"

#include "wordgame/utility/NrbfDocument.h"
#include "wordgame/utility/SerializationException.h"

#include <cstring>
#include <fmt/format.h>
#include <limits>
#include <unordered_map>
#include <unordered_set>

namespace Brightwell::Quorrel::Utility {

using namespace Nrbf;

namespace {

[[noreturn]] void Fail(const std::string& message) {
    throw SerializationException(message);
}

bool IsListOf(const ClassInfo& info, std::string_view elementClass) {
    const std::string prefix = "System.Collections.Generic.List`1[[" + std::string(elementClass) + ",";
    return info.name.compare(0, prefix.size(), prefix) == 0;
}

class Binder {
public:
    explicit Binder(const Document& document) : _document(document), _budget(document.ElementBudget()) {
        // Every level has a stars object beside it: at most half the objects are levels.
        _levels.reserve(document.ObjectCount() / 2);
    }

    MissionDataList Run() {
        const Object& root = Get(_document.RootId());
        if (root.kind != Object::Kind::Class || !IsListOf(*root.info, missionDataClass)) {
            Fail("The stream does not hold a list of MissionData");
        }
        MissionDataList missions;
        for (const Value& element : ListElements(_document.RootId(), root)) {
            missions.push_back(element.kind == Value::Kind::Null ? nullptr : Mission(element));
        }
        return missions;
    }

private:
    const Object& Get(std::int64_t id) {
        const Object* object = _document.Find(static_cast<std::int32_t>(id));
        if (!object) Fail(fmt::format("Reference to undefined object {}", id));
        return *object;
    }

    // Guards against a graph that leads back into an object being read.
    class Visit {
    public:
        Visit(Binder& binder, std::int64_t id) : _binder(binder), _id(id) {
            if (!_binder._open.insert(id).second) Fail(fmt::format("Object {} refers back to itself", id));
        }
        ~Visit() { _binder._open.erase(_id); }
        Visit(const Visit&) = delete;
        Visit& operator=(const Visit&) = delete;

    private:
        Binder& _binder;
        std::int64_t _id;
    };

    const Value* Member(const Object& object, std::string_view name) {
        const int index = object.info->IndexOf(name);
        return index < 0 ? nullptr : &object.values[static_cast<size_t>(index)];
    }

    std::vector<Value> ListElements(std::int64_t id, const Object& list) {
        Visit visit(*this, id);
        const Value* items = Member(list, "_items");
        const Value* size = Member(list, "_size");
        if (!items || !size || size->kind != Value::Kind::Integer) Fail("A list lacks its items or size");
        if (items->kind == Value::Kind::Null) {
            if (size->integer != 0) Fail("A list without items has a size");
            return {};
        }
        if (items->kind != Value::Kind::Reference) Fail("A list's items are not an array");
        Visit visitItems(*this, items->integer);
        const Object& array = Get(items->integer);
        if (array.kind != Object::Kind::Array) Fail("A list's items are not an array");
        if (size->integer < 0 || static_cast<std::uint64_t>(size->integer) > array.values.size()) {
            Fail(fmt::format("A list's size {} exceeds its capacity {}", size->integer, array.values.size()));
        }
        const auto count = static_cast<size_t>(size->integer);
        // Shared lists would otherwise multiply what a small file makes us build.
        if (count > _budget) Fail("The lists hold more elements than the stream can");
        _budget -= count;
        return {array.values.begin(), array.values.begin() + static_cast<std::ptrdiff_t>(count)};
    }

    static int ToInt(const Value* value, int fallback, std::string_view member) {
        if (!value) return fallback;
        // A Boolean converts, as the platform converts a member written with another type.
        if (value->kind == Value::Kind::Boolean) return value->integer != 0 ? 1 : 0;
        if (value->kind != Value::Kind::Integer ||
            value->integer < std::numeric_limits<std::int32_t>::min() ||
            value->integer > std::numeric_limits<std::int32_t>::max()) {
            Fail(fmt::format("Member {} is not an Int32", member));
        }
        return static_cast<int>(value->integer);
    }

    static bool ToBool(const Value* value, bool fallback, std::string_view member) {
        if (!value) return fallback;
        if (value->kind != Value::Kind::Boolean) Fail(fmt::format("Member {} is not a Boolean", member));
        return value->integer != 0;
    }

    static float ToFloat(const Value* value, float fallback, std::string_view member) {
        if (!value) return fallback;
        if (value->kind == Value::Kind::Single) {
            const auto bits = static_cast<std::uint32_t>(value->integer);
            float single;
            std::memcpy(&single, &bits, sizeof single);
            return single;
        }
        if (value->kind == Value::Kind::Real) return static_cast<float>(value->real);
        if (value->kind == Value::Kind::Integer) return static_cast<float>(value->integer);
        Fail(fmt::format("Member {} is not a Single", member));
    }

    const Object& ClassObject(const Value& value, std::string_view className) {
        if (value.kind != Value::Kind::Reference) Fail(fmt::format("Expected an object of {}", className));
        const Object& object = Get(value.integer);
        if (object.kind != Object::Kind::Class || object.info->name != className) {
            Fail(fmt::format("Expected an object of {}", className));
        }
        return object;
    }

    LevelData::StarsNumber Stars(const Value* value) {
        if (!value) return LevelData::StarsNumber::ZERO;
        if (value->kind == Value::Kind::Integer) {
            return static_cast<LevelData::StarsNumber>(ToInt(value, 0, "starsNumber"));
        }
        const Object& boxed = ClassObject(*value, starsNumberClass);
        return static_cast<LevelData::StarsNumber>(ToInt(Member(boxed, "value__"), 0, "starsNumber"));
    }

    std::shared_ptr<LevelData> Level(const Value& value) {
        if (value.kind == Value::Kind::Reference) {
            if (auto it = _levels.find(value.integer); it != _levels.end()) return it->second;
        }
        // A level holds no references back into the graph: no Visit guard needed.
        const Object& object = ClassObject(value, levelDataClass);
        // The platform's reader does not run the record's initializers, so a
        // member the stream lacks stays zero.
        auto level = std::make_shared<LevelData>();
        level->ID = ToInt(Member(object, "ID"), 0, "ID");
        level->isLocked = ToBool(Member(object, "isLocked"), false, "isLocked");
        level->starsNumber = Stars(Member(object, "starsNumber"));
        level->bestTries = ToFloat(Member(object, "bestTries"), 0, "bestTries");
        _levels.emplace(value.integer, level);
        return level;
    }

    // One list however many missions refer to it, as the format intends.
    LevelDataList LevelList(std::int64_t id) {
        if (auto it = _lists.find(id); it != _lists.end()) return it->second;
        const Object& list = Get(id);
        if (list.kind != Object::Kind::Class || !IsListOf(*list.info, levelDataClass)) {
            Fail("Member levelsData is not a list of LevelData");
        }
        LevelDataList levels;
        for (const Value& element : ListElements(id, list))
            levels.push_back(element.kind == Value::Kind::Null ? nullptr : Level(element));
        _lists.emplace(id, levels);
        return levels;
    }

    std::shared_ptr<MissionData> Mission(const Value& value) {
        if (value.kind == Value::Kind::Reference) {
            if (auto it = _missions.find(value.integer); it != _missions.end()) return it->second;
        }
        const Object& object = ClassObject(value, missionDataClass);
        Visit visit(*this, value.integer);
        auto mission = std::make_shared<MissionData>();
        mission->ID = ToInt(Member(object, "ID"), 0, "ID");
        mission->isLocked = ToBool(Member(object, "isLocked"), false, "isLocked");
        if (const Value* levels = Member(object, "levelsData"); levels && levels->kind != Value::Kind::Null) {
            if (levels->kind != Value::Kind::Reference) Fail("Member levelsData is not a list");
            mission->levelsData = LevelList(levels->integer);
        }
        _missions.emplace(value.integer, mission);
        return mission;
    }

    const Document& _document;
    size_t _budget;
    std::unordered_set<std::int64_t> _open;
    std::unordered_map<std::int64_t, std::shared_ptr<MissionData>> _missions;
    std::unordered_map<std::int64_t, std::shared_ptr<LevelData>> _levels;
    std::unordered_map<std::int64_t, LevelDataList> _lists;
};

} // namespace

MissionDataList NrbfReader::Read(std::string_view bytes) {
    const Document document = Document::Parse(bytes);
    return Binder(document).Run();
}

} // namespace Brightwell::Quorrel::Utility
