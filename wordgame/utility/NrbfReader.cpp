#include "wordgame/utility/NrbfReader.h"

#include "wordgame/utility/NrbfDocument.h"
#include "wordgame/utility/RecordBlocks.h"
#include "wordgame/utility/SerializationException.h"

#include <array>
#include <bit>
#include <fmt/format.h>
#include <limits>
#include <unordered_map>

namespace Brightwell::Quorrel::Utility {

using namespace Nrbf;

namespace {

[[noreturn]] void Fail(const std::string& message) {
    throw SerializationException(message);
}

// The class name of a list of the given elements starts with this.
std::string ListPrefix(std::string_view elementClass) {
    return "System.Collections.Generic.List`1[[" + std::string(elementClass) + ",";
}

// What a class of the stream is to us, worked out once per class.
enum class ClassRole : std::uint8_t { Other, MissionList, Mission, LevelList, Level, Stars };

// Where a level's members sit in its class.
struct LevelLayout {
    int id = -1, locked = -1, stars = -1, tries = -1;
};

class Binder {
public:
    explicit Binder(const Document& document)
        : _document(document), _budget(document.ElementBudget()), _open(document.ObjectCount()),
          _levels(document.ObjectCount()) {}

    MissionDataList Run() {
        const Object& root = Get(_document.RootId());
        if (root.kind != Object::Kind::Class || Role(root.info) != ClassRole::MissionList) {
            Fail("The stream does not hold a list of MissionData");
        }
        MissionDataList missions;
        const std::span<const Value> elements = ListElements(_document.RootId(), root);
        missions.reserve(elements.size());
        for (const Value& element : elements) {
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
        Visit(Binder& binder, const Object& object, std::int64_t id)
            : _open(binder._open[binder._document.IndexOf(object)]) {
            if (_open) Fail(fmt::format("Object {} refers back to itself", id));
            _open = true;
        }
        ~Visit() { _open = false; }
        Visit(const Visit&) = delete;
        Visit& operator=(const Visit&) = delete;

    private:
        std::uint8_t& _open;
    };

    ClassRole Role(const ClassInfo* info) {
        // Levels and their stars alternate: the two classes seen last answer most calls.
        if (info == _recentRoles[0].first) return _recentRoles[0].second;
        if (info == _recentRoles[1].first) {
            std::swap(_recentRoles[0], _recentRoles[1]);
            return _recentRoles[0].second;
        }
        const ClassRole role = FindRole(info);
        _recentRoles[1] = _recentRoles[0];
        _recentRoles[0] = {info, role};
        return role;
    }

    ClassRole FindRole(const ClassInfo* info) {
        if (auto it = _roles.find(info); it != _roles.end()) return it->second;
        ClassRole role = ClassRole::Other;
        if (info->name.starts_with(_missionListPrefix)) {
            role = ClassRole::MissionList;
        } else if (info->name.starts_with(_levelListPrefix)) {
            role = ClassRole::LevelList;
        } else if (info->name == missionDataClass) {
            role = ClassRole::Mission;
        } else if (info->name == levelDataClass) {
            role = ClassRole::Level;
        } else if (info->name == starsNumberClass) {
            role = ClassRole::Stars;
        }
        _roles.emplace(info, role);
        return role;
    }

    const Value* Member(const Object& object, std::string_view name) {
        return At(object, object.info->IndexOf(name));
    }

    const Value* At(const Object& object, int index) {
        return index < 0 ? nullptr : &_document.Values(object)[static_cast<size_t>(index)];
    }

    std::span<const Value> ListElements(std::int64_t id, const Object& list) {
        Visit visit(*this, list, id);
        const Value* items = Member(list, "_items");
        const Value* size = Member(list, "_size");
        if (!items || !size || size->kind != Value::Kind::Integer) Fail("A list lacks its items or size");
        if (items->kind == Value::Kind::Null) {
            if (size->integer != 0) Fail("A list without items has a size");
            return {};
        }
        if (items->kind != Value::Kind::Reference) Fail("A list's items are not an array");
        const Object& array = Get(items->integer);
        Visit visitItems(*this, array, items->integer);
        if (array.kind != Object::Kind::Array) Fail("A list's items are not an array");
        if (size->integer < 0 || static_cast<std::uint64_t>(size->integer) > array.count) {
            Fail(fmt::format("A list's size {} exceeds its capacity {}", size->integer, array.count));
        }
        const auto count = static_cast<size_t>(size->integer);
        // Shared lists would otherwise multiply what a small file makes us build.
        if (count > _budget) Fail("The lists hold more elements than the stream can");
        _budget -= count;
        return _document.Values(array).first(count);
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
        if (value->kind == Value::Kind::Single)
            return std::bit_cast<float>(static_cast<std::uint32_t>(value->integer));
        if (value->kind == Value::Kind::Real) return static_cast<float>(value->Real());
        if (value->kind == Value::Kind::Integer) return static_cast<float>(value->integer);
        Fail(fmt::format("Member {} is not a Single", member));
    }

    const Object& ClassObject(const Value& value, ClassRole role, std::string_view className) {
        if (value.kind != Value::Kind::Reference) Fail(fmt::format("Expected an object of {}", className));
        const Object& object = Get(value.integer);
        if (object.kind != Object::Kind::Class || Role(object.info) != role) {
            Fail(fmt::format("Expected an object of {}", className));
        }
        return object;
    }

    LevelData::StarsNumber Stars(const Value* value) {
        if (!value) return LevelData::StarsNumber::ZERO;
        if (value->kind == Value::Kind::Integer) {
            return static_cast<LevelData::StarsNumber>(ToInt(value, 0, "starsNumber"));
        }
        const Object& boxed = ClassObject(*value, ClassRole::Stars, starsNumberClass);
        if (boxed.info != _starsInfo) {
            _starsInfo = boxed.info;
            _starsValue = boxed.info->IndexOf("value__");
        }
        return static_cast<LevelData::StarsNumber>(ToInt(At(boxed, _starsValue), 0, "starsNumber"));
    }

    const LevelLayout& Layout(const ClassInfo* info) {
        if (info != _levelInfo) {
            _levelInfo = info;
            _levelLayout = {info->IndexOf("ID"), info->IndexOf("isLocked"), info->IndexOf("starsNumber"),
                            info->IndexOf("bestTries")};
        }
        return _levelLayout;
    }

    std::shared_ptr<LevelData> Level(const Value& value) {
        // A level holds no references back into the graph: no Visit guard needed.
        const Object& object = ClassObject(value, ClassRole::Level, levelDataClass);
        std::shared_ptr<LevelData>& known = _levels[_document.IndexOf(object)];
        if (known) return known;
        const LevelLayout& layout = Layout(object.info);
        // The platform's reader does not run the record's initializers, so a
        // member the stream lacks stays zero.
        auto level = _levelRecords.New();
        level->ID = ToInt(At(object, layout.id), 0, "ID");
        level->isLocked = ToBool(At(object, layout.locked), false, "isLocked");
        level->starsNumber = Stars(At(object, layout.stars));
        level->bestTries = ToFloat(At(object, layout.tries), 0, "bestTries");
        known = level;
        return level;
    }

    // One list however many missions refer to it, as the format intends.
    LevelDataList LevelList(std::int64_t id) {
        const Object& list = Get(id);
        const size_t place = _document.IndexOf(list);
        if (auto it = _lists.find(place); it != _lists.end()) return it->second;
        if (list.kind != Object::Kind::Class || Role(list.info) != ClassRole::LevelList) {
            Fail("Member levelsData is not a list of LevelData");
        }
        const std::span<const Value> elements = ListElements(id, list);
        LevelDataList levels;
        levels.reserve(elements.size());
        for (const Value& element : elements)
            levels.push_back(element.kind == Value::Kind::Null ? nullptr : Level(element));
        _lists.emplace(place, levels);
        return levels;
    }

    std::shared_ptr<MissionData> Mission(const Value& value) {
        const Object& object = ClassObject(value, ClassRole::Mission, missionDataClass);
        const size_t place = _document.IndexOf(object);
        if (auto it = _missions.find(place); it != _missions.end()) return it->second;
        Visit visit(*this, object, value.integer);
        auto mission = std::make_shared<MissionData>();
        mission->ID = ToInt(Member(object, "ID"), 0, "ID");
        mission->isLocked = ToBool(Member(object, "isLocked"), false, "isLocked");
        if (const Value* levels = Member(object, "levelsData"); levels && levels->kind != Value::Kind::Null) {
            if (levels->kind != Value::Kind::Reference) Fail("Member levelsData is not a list");
            mission->levelsData = LevelList(levels->integer);
        }
        _missions.emplace(place, mission);
        return mission;
    }

    const Document& _document;
    size_t _budget;
    const std::string _missionListPrefix = ListPrefix(missionDataClass);
    const std::string _levelListPrefix = ListPrefix(levelDataClass);
    std::unordered_map<const ClassInfo*, ClassRole> _roles;
    std::array<std::pair<const ClassInfo*, ClassRole>, 2> _recentRoles{};
    const ClassInfo* _levelInfo = nullptr;
    LevelLayout _levelLayout;
    const ClassInfo* _starsInfo = nullptr;
    int _starsValue = -1;
    // By the objects' places in the document.
    std::vector<std::uint8_t> _open;
    std::vector<std::shared_ptr<LevelData>> _levels;
    std::unordered_map<size_t, std::shared_ptr<MissionData>> _missions;
    std::unordered_map<size_t, LevelDataList> _lists;
    RecordBlocks<LevelData> _levelRecords;
};

} // namespace

MissionDataList NrbfReader::Read(std::string_view bytes) {
    const Document document = Document::Parse(bytes);
    return Binder(document).Run();
}

} // namespace Brightwell::Quorrel::Utility
