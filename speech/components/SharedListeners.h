#pragma once
// Listeners that may be added and removed from any thread while the main thread
// calls them: the list is an immutable snapshot replaced as a whole by
// compare-and-exchange, so a call in progress keeps the snapshot it started with.
#include <atomic>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Sprekto::Components {

template <class... Args> class SharedListeners {
public:
    using Listener = std::function<void(Args...)>;

    int Add(Listener listener) {
        const int id = _nextId.fetch_add(1, std::memory_order_relaxed);
        Replace([&](List& list) { list.emplace_back(id, listener); });
        return id;
    }
    void Remove(int id) {
        Replace(
            [id](List& list) { std::erase_if(list, [id](const auto& entry) { return entry.first == id; }); });
    }
    bool Empty() const {
        auto list = _list.load(std::memory_order_acquire);
        return !list || list->empty();
    }
    void Invoke(Args... args) const {
        auto list = _list.load(std::memory_order_acquire);
        if (!list) return;
        for (const auto& entry : *list)
            entry.second(args...);
    }

private:
    using List = std::vector<std::pair<int, Listener>>;

    template <class Change> void Replace(Change&& change) {
        auto current = _list.load(std::memory_order_acquire);
        while (true) {
            auto next = current ? std::make_shared<List>(*current) : std::make_shared<List>();
            change(*next);
            std::shared_ptr<const List> published = std::move(next);
            if (_list.compare_exchange_weak(current, published, std::memory_order_acq_rel)) return;
        }
    }

    std::atomic<std::shared_ptr<const List>> _list;
    std::atomic<int> _nextId{1};
};

} // namespace Sprekto::Components
