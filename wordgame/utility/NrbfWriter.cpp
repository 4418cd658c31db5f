#include "wordgame/utility/NrbfWriter.h"

#include "wordgame/utility/NrbfTypes.h"

#include <bit>
#include <cstring>
#include <unordered_map>

namespace Brightwell::Quorrel::Utility {

using namespace Nrbf;

namespace {

constexpr std::int32_t libraryId = 2;

// Lists in the app grow by Add from empty, so their arrays have the capacity
// and the version counter that growth leaves behind.
std::int32_t CapacityAfterAdds(size_t count) {
    if (count == 0) return 0;
    return static_cast<std::int32_t>(std::max<size_t>(4, std::bit_ceil(count)));
}

class Output {
public:
    std::string bytes;

    void Byte(std::uint8_t value) { bytes += static_cast<char>(value); }
    void Record(RecordType type) { Byte(static_cast<std::uint8_t>(type)); }
    void Int32(std::int32_t value) {
        const auto v = static_cast<std::uint32_t>(value);
        const char raw[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                             static_cast<char>(v >> 24)};
        bytes.append(raw, 4);
    }
    void Single(float value) {
        std::uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        Int32(static_cast<std::int32_t>(bits));
    }
    void String(std::string_view text) {
        auto length = static_cast<std::uint32_t>(text.size());
        do {
            std::uint8_t part = length & 0x7F;
            length >>= 7;
            if (length != 0) part |= 0x80;
            Byte(part);
        } while (length != 0);
        bytes.append(text);
    }
    void Types(std::initializer_list<BinaryType> types) {
        for (BinaryType type : types)
            Byte(static_cast<std::uint8_t>(type));
    }
    void Primitive(PrimitiveType type) { Byte(static_cast<std::uint8_t>(type)); }
};

class GraphWriter {
public:
    std::string Run(const MissionDataList& missions) {
        size_t records = missions.size();
        for (const auto& mission : missions)
            records += mission ? mission->levelsData.size() : 0;
        _out.bytes.reserve(1024 + records * 40);
        _ids.reserve(records + 2);
        _queue.reserve(records + 2 * missions.size() + 2);
        const std::int32_t rootId = NewId();
        _out.Record(RecordType::SerializedStreamHeader);
        _out.Int32(rootId);
        _out.Int32(-1);
        _out.Int32(1);
        _out.Int32(0);
        _out.Record(RecordType::BinaryLibrary);
        _out.Int32(NewId());
        _out.String(scriptsLibrary);
        WriteMissionList(rootId, missions);
        // The serializer writes objects breadth first, in the order they got their ids.
        for (size_t next = 0; next < _queue.size(); ++next) {
            const Pending item = _queue[next];
            switch (item.kind) {
            case Pending::Kind::MissionArray:
                WriteMissionArray(item.id, *static_cast<const MissionDataList*>(item.object));
                break;
            case Pending::Kind::Mission:
                WriteMission(item.id, *static_cast<const MissionData*>(item.object));
                break;
            case Pending::Kind::LevelList:
                WriteLevelList(item.id,
                               *static_cast<const std::vector<std::shared_ptr<LevelData>>*>(item.object));
                break;
            case Pending::Kind::LevelArray:
                WriteLevelArray(item.id,
                                *static_cast<const std::vector<std::shared_ptr<LevelData>>*>(item.object));
                break;
            case Pending::Kind::Level:
                WriteLevel(item.id, *static_cast<const LevelData*>(item.object));
                break;
            }
        }
        _out.Record(RecordType::MessageEnd);
        return std::move(_out.bytes);
    }

private:
    struct Pending {
        enum class Kind { MissionArray, Mission, LevelList, LevelArray, Level } kind;
        std::int32_t id;
        const void* object;
    };

    std::int32_t NewId() { return _nextId++; }

    std::int32_t Schedule(Pending::Kind kind, const void* object) {
        const std::int32_t id = NewId();
        _queue.push_back({kind, id, object});
        _previous = object;
        return id;
    }

    // A record shared by two places is one object, referenced twice.
    template <typename Record> std::int32_t RecordId(Pending::Kind kind, const Record* record) {
        return Reference(kind, record, record);
    }

    // Empty lists all share the platform's one empty array per element type.
    std::int32_t ArrayId(Pending::Kind kind, const void* list, size_t count, const void* sharedEmpty) {
        if (count > 0) return Schedule(kind, list);
        return Reference(kind, sharedEmpty, list);
    }

    // The platform's writer spends an id on every reference it looks up, even
    // one to an object that already has its id, unless it is the object it
    // looked up last; later ids follow that count.
    std::int32_t Reference(Pending::Kind kind, const void* identity, const void* object) {
        auto [it, added] = _ids.try_emplace(identity, 0);
        if (added) {
            it->second = Schedule(kind, object);
        } else if (identity != _previous) {
            NewId();
        }
        _previous = identity;
        return it->second;
    }

    void ListMembers(std::string_view elementClass) {
        _out.Int32(3);
        _out.String("_items");
        _out.String("_size");
        _out.String("_version");
        _out.Types({BinaryType::Class, BinaryType::Primitive, BinaryType::Primitive});
        _out.String(std::string(elementClass) + "[]");
        _out.Int32(libraryId);
        _out.Primitive(PrimitiveType::Int32);
        _out.Primitive(PrimitiveType::Int32);
    }

    void ListValues(std::int32_t itemsId, size_t count) {
        _out.Record(RecordType::MemberReference);
        _out.Int32(itemsId);
        _out.Int32(static_cast<std::int32_t>(count));
        _out.Int32(static_cast<std::int32_t>(count));
    }

    void WriteMissionList(std::int32_t id, const MissionDataList& missions) {
        _out.Record(RecordType::SystemClassWithMembersAndTypes);
        _out.Int32(id);
        _out.String(ListClassOf(missionDataClass));
        ListMembers(missionDataClass);
        ListValues(ArrayId(Pending::Kind::MissionArray, &missions, missions.size(), &_emptyMissionArray),
                   missions.size());
    }

    void FlushNulls(size_t& nulls) {
        if (nulls == 1) {
            _out.Record(RecordType::ObjectNull);
        } else if (nulls > 1 && nulls < 256) {
            _out.Record(RecordType::ObjectNullMultiple256);
            _out.Byte(static_cast<std::uint8_t>(nulls));
        } else if (nulls >= 256) {
            _out.Record(RecordType::ObjectNullMultiple);
            _out.Int32(static_cast<std::int32_t>(nulls));
        }
        nulls = 0;
    }

    template <typename Record>
    void WriteArray(std::int32_t id, const std::vector<std::shared_ptr<Record>>& records,
                    std::string_view elementClass, Pending::Kind elementKind) {
        const std::int32_t capacity = CapacityAfterAdds(records.size());
        _out.Record(RecordType::BinaryArray);
        _out.Int32(id);
        _out.Byte(0); // single-dimensional
        _out.Int32(1);
        _out.Int32(capacity);
        _out.Types({BinaryType::Class});
        _out.String(elementClass);
        _out.Int32(libraryId);
        size_t nulls = 0;
        for (const auto& record : records) {
            if (!record) {
                ++nulls;
                continue;
            }
            FlushNulls(nulls);
            _out.Record(RecordType::MemberReference);
            _out.Int32(RecordId(elementKind, record.get()));
        }
        nulls += static_cast<size_t>(capacity) - records.size();
        FlushNulls(nulls);
    }

    void WriteMissionArray(std::int32_t id, const MissionDataList& missions) {
        WriteArray(id, missions, missionDataClass, Pending::Kind::Mission);
    }

    void WriteLevelArray(std::int32_t id, const std::vector<std::shared_ptr<LevelData>>& levels) {
        WriteArray(id, levels, levelDataClass, Pending::Kind::Level);
    }

    // The first object of a class carries its member list; later ones point at it.
    bool ReuseMetadata(std::int32_t id, std::int32_t& metadataId) {
        if (metadataId == 0) {
            metadataId = id;
            return false;
        }
        _out.Record(RecordType::ClassWithId);
        _out.Int32(id);
        _out.Int32(metadataId);
        return true;
    }

    void WriteMission(std::int32_t id, const MissionData& mission) {
        if (!ReuseMetadata(id, _missionMetadata)) {
            _out.Record(RecordType::ClassWithMembersAndTypes);
            _out.Int32(id);
            _out.String(missionDataClass);
            _out.Int32(3);
            _out.String("ID");
            _out.String("isLocked");
            _out.String("levelsData");
            _out.Types({BinaryType::Primitive, BinaryType::Primitive, BinaryType::SystemClass});
            _out.Primitive(PrimitiveType::Int32);
            _out.Primitive(PrimitiveType::Boolean);
            _out.String(ListClassOf(levelDataClass));
            _out.Int32(libraryId);
        }
        _out.Int32(mission.ID);
        _out.Byte(mission.isLocked ? 1 : 0);
        _out.Record(RecordType::MemberReference);
        // Missions that share one list (as a file may have them) write it once.
        const auto* levels = &mission.levelsData.Items();
        _out.Int32(Reference(Pending::Kind::LevelList, levels, levels));
    }

    void WriteLevelList(std::int32_t id, const std::vector<std::shared_ptr<LevelData>>& levels) {
        if (!ReuseMetadata(id, _levelListMetadata)) {
            _out.Record(RecordType::SystemClassWithMembersAndTypes);
            _out.Int32(id);
            _out.String(ListClassOf(levelDataClass));
            ListMembers(levelDataClass);
        }
        ListValues(ArrayId(Pending::Kind::LevelArray, &levels, levels.size(), &_emptyLevelArray),
                   levels.size());
    }

    void WriteLevel(std::int32_t id, const LevelData& level) {
        if (!ReuseMetadata(id, _levelMetadata)) {
            _out.Record(RecordType::ClassWithMembersAndTypes);
            _out.Int32(id);
            _out.String(levelDataClass);
            _out.Int32(4);
            _out.String("ID");
            _out.String("isLocked");
            _out.String("starsNumber");
            _out.String("bestTries");
            _out.Types(
                {BinaryType::Primitive, BinaryType::Primitive, BinaryType::Class, BinaryType::Primitive});
            _out.Primitive(PrimitiveType::Int32);
            _out.Primitive(PrimitiveType::Boolean);
            _out.String(starsNumberClass);
            _out.Int32(libraryId);
            _out.Primitive(PrimitiveType::Single);
            _out.Int32(libraryId);
        }
        _out.Int32(level.ID);
        _out.Byte(level.isLocked ? 1 : 0);
        // Enumerations are value types: written in place, under negative ids
        // taken from the same counter.
        const std::int32_t starsId = -NewId();
        if (!ReuseMetadata(starsId, _starsMetadata)) {
            _out.Record(RecordType::ClassWithMembersAndTypes);
            _out.Int32(starsId);
            _out.String(starsNumberClass);
            _out.Int32(1);
            _out.String("value__");
            _out.Types({BinaryType::Primitive});
            _out.Primitive(PrimitiveType::Int32);
            _out.Int32(libraryId);
        }
        _out.Int32(static_cast<std::int32_t>(level.starsNumber));
        _out.Single(level.bestTries);
    }

    Output _out;
    std::int32_t _nextId = 1;
    std::vector<Pending> _queue;
    // Objects that can be referenced twice, by identity: records and the two
    // shared empty arrays (whose identities are the two tags below).
    std::unordered_map<const void*, std::int32_t> _ids;
    const void* _previous = nullptr;
    char _emptyMissionArray = 0;
    char _emptyLevelArray = 0;
    std::int32_t _missionMetadata = 0;
    std::int32_t _levelListMetadata = 0;
    std::int32_t _levelMetadata = 0;
    std::int32_t _starsMetadata = 0;
};

} // namespace

std::string NrbfWriter::Write(const MissionDataList& missions) {
    return GraphWriter().Run(missions);
}

} // namespace Brightwell::Quorrel::Utility
