#pragma once
// A list of listeners invoked in order on the main thread: first those bound in
// the scene file (target object + an OperationCall: operation name, optional
// component type, fixed arguments), then those added at run time. A bound
// listener without arguments passes the event's own argument when the
// operation takes one. Listeners may add or remove listeners while the
// list runs; the change applies from the next Invoke.
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/OperationCall.h"
#include "platform/core/Reflection.h"

#include <functional>
#include <mutex>
#include <tuple>
#include <string>
#include <utility>
#include <vector>

namespace Okavel {

struct BoundListener {
    Ref<GameObject> target;
    std::string targetName;
    OperationCall call;
};

bool CallBoundListener(const BoundListener& listener, const Json* eventArgument);

template <class... Args> class EventList {
public:
    using Listener = std::function<void(Args...)>;
    // Whether a bound listener without arguments is handed the event's own.
    static constexpr bool kPassesArgument = [] {
        if constexpr (sizeof...(Args) == 1)
            return std::is_constructible_v<Json, const std::remove_cvref_t<std::tuple_element_t<0, std::tuple<Args...>>>&>;
        else
            return false;
    }();

    EventList() = default;
    EventList(const EventList& other) : bound(other.bound) {
        std::lock_guard lock(other._mutex);
        _listeners = other._listeners;
        _nextId = other._nextId;
    }
    EventList& operator=(const EventList& other) {
        if (this == &other) return *this;
        auto [listeners, nextId] = other.Snapshot();
        bound = other.bound;
        std::lock_guard lock(_mutex);
        _listeners = std::move(listeners);
        _nextId = nextId;
        return *this;
    }

    int AddListener(Listener listener) {
        std::lock_guard lock(_mutex);
        int id = _nextId++;
        _listeners.emplace_back(id, std::move(listener));
        return id;
    }
    void RemoveListener(int id) {
        std::lock_guard lock(_mutex);
        std::erase_if(_listeners, [id](auto& p) { return p.first == id; });
    }
    void RemoveAllListeners() {
        std::lock_guard lock(_mutex);
        _listeners.clear();
    }
    int ListenerCount() const {
        std::lock_guard lock(_mutex);
        return static_cast<int>(_listeners.size() + bound.size());
    }

    void Invoke(Args... args) const {
        auto boundCopy = bound;
        for (auto& b : boundCopy) CallBound(b, args...);
        auto copy = Snapshot().first;
        for (auto& [id, listener] : copy) listener(args...);
    }

    // Bound from the scene file at load; main thread only.
    std::vector<BoundListener> bound;

private:
    static void CallBound(const BoundListener& b, const Args&... args) {
        if constexpr (sizeof...(Args) == 1) {
            using A = std::remove_cvref_t<std::tuple_element_t<0, std::tuple<Args...>>>;
            if constexpr (std::is_constructible_v<Json, const A&>) {
                Json j(args...);
                CallBoundListener(b, &j);
                return;
            }
        }
        CallBoundListener(b, nullptr);
    }

    std::pair<std::vector<std::pair<int, Listener>>, int> Snapshot() const {
        std::lock_guard lock(_mutex);
        return {_listeners, _nextId};
    }

    mutable std::mutex _mutex;
    std::vector<std::pair<int, Listener>> _listeners;
    int _nextId = 1;
};

template <class... Args> struct ListenerWalk<EventList<Args...>, void> {
    static constexpr bool any = true;
    static void Visit(const EventList<Args...>& v, const std::string& path, const ListenerVisitor& visit) {
        visit(path, v.bound, EventList<Args...>::kPassesArgument);
    }
};

// Scene files bind listeners as
//   [ { "target": "Path", "operation": "Name", "argument": 1 },
//     { "target": "#panel", "operation": "ScaleOpen", "component": "Main_Big_Scroll",
//       "arguments": ["#bigscroll"] } ]
template <class... Args> struct FieldCodec<EventList<Args...>> {
    static void Load(const Json& j, EventList<Args...>& v, LoadContext& c) {
        if (!j.is_array()) return c.Error("expected a list of listeners");
        v.bound.clear();
        v.bound.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            auto& item = j[i];
            if (!item.is_object() || !item.contains("target")) {
                c.Error("a listener needs \"target\" and \"operation\"");
                continue;
            }
            auto& b = v.bound[i];
            if (!b.call.Load(item, c)) continue;
            b.targetName = item["target"].is_string() ? item["target"].get<std::string>() : "";
            FieldCodec<Ref<GameObject>>::Load(item["target"], b.target, c);
        }
    }
    static void Copy(const EventList<Args...>& from, EventList<Args...>& to, const CloneMap& map) {
        to.bound = from.bound;
        for (size_t i = 0; i < to.bound.size(); ++i) {
            FieldCodec<Ref<GameObject>>::Copy(from.bound[i].target, to.bound[i].target, map);
            to.bound[i].call.CopyReferences(from.bound[i].call, map);
        }
    }
};

} // namespace Okavel
