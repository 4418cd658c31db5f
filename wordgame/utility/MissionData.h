#pragma once
// Progress of one mission and its levels. Reached as DataManager::MissionData.
// Records are shared: screens keep pointers into the list in use and change the
// fields in place before asking for a save.
#include "wordgame/utility/LevelData.h"

#include <memory>
#include <vector>

namespace Brightwell::Quorrel::Utility {

// The level records of a mission. Like the platform's list it is a reference:
// copies share one list, as missions that share a list in a stored file do, so
// such a file costs memory in proportion to its size. Assigning a vector gives
// the mission a list of its own.
class LevelDataList {
public:
    using value_type = std::shared_ptr<LevelData>;
    using Vector = std::vector<value_type>;
    using iterator = Vector::iterator;
    using const_iterator = Vector::const_iterator;

    LevelDataList() : _items(std::make_shared<Vector>()) {}
    // Declared so that a move shares too: a moved-from list stays usable.
    LevelDataList(const LevelDataList&) = default;
    LevelDataList& operator=(const LevelDataList&) = default;
    LevelDataList(Vector items) : _items(std::make_shared<Vector>(std::move(items))) {}
    LevelDataList& operator=(Vector items) {
        _items = std::make_shared<Vector>(std::move(items));
        return *this;
    }

    const Vector& Items() const { return *_items; }
    Vector& Items() { return *_items; }
    operator const Vector&() const { return *_items; }

    size_t size() const { return _items->size(); }
    bool empty() const { return _items->empty(); }
    value_type& operator[](size_t i) { return (*_items)[i]; }
    const value_type& operator[](size_t i) const { return (*_items)[i]; }
    value_type& at(size_t i) { return _items->at(i); }
    const value_type& at(size_t i) const { return _items->at(i); }
    value_type& front() { return _items->front(); }
    const value_type& front() const { return _items->front(); }
    value_type& back() { return _items->back(); }
    const value_type& back() const { return _items->back(); }
    iterator begin() { return _items->begin(); }
    iterator end() { return _items->end(); }
    const_iterator begin() const { return _items->begin(); }
    const_iterator end() const { return _items->end(); }
    void push_back(value_type level) { _items->push_back(std::move(level)); }
    void clear() { _items->clear(); }
    void resize(size_t count) { _items->resize(count); }
    void reserve(size_t count) { _items->reserve(count); }
    iterator erase(const_iterator at) { return _items->erase(at); }

private:
    std::shared_ptr<Vector> _items;
};

struct MissionData {
    int ID = 0;
    bool isLocked = true;
    LevelDataList levelsData;

    // A copied record gets a list of its own (holding the same level records),
    // so that changing the copy's list leaves the original's alone; only a
    // LevelDataList copied on purpose shares.
    MissionData() = default;
    MissionData(const MissionData& other)
        : ID(other.ID), isLocked(other.isLocked), levelsData(other.levelsData.Items()) {}
    MissionData& operator=(const MissionData& other) {
        ID = other.ID;
        isLocked = other.isLocked;
        levelsData = other.levelsData.Items();
        return *this;
    }
    MissionData(MissionData&&) = default;
    MissionData& operator=(MissionData&&) = default;

    std::shared_ptr<LevelData> GetLevelDataById(int ID) const;
    int GetStarsCount() const;
    std::shared_ptr<LevelData> GetLastReachedLevel() const;
};

using MissionDataList = std::vector<std::shared_ptr<MissionData>>;

// Stars 1 to 3 count as themselves; anything else counts nothing.
int CountedStars(LevelData::StarsNumber stars);

// Deep comparison, for tests and for tools that check a file against memory.
bool SameRecords(const MissionDataList& a, const MissionDataList& b);

} // namespace Brightwell::Quorrel::Utility
