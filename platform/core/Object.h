#pragma once
// The common base of everything a scene holds. Objects are owned by exactly one
// place (the engine for game objects, their object for components); everyone
// else keeps a Ref, which reads as null once the object is gone.
#include <cstdint>
#include <memory>
#include <string>

namespace Okavel {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::string name;

    std::int64_t GetInstanceID() const { return _id; }
    // True once Destroy has been asked for; the object lives until the end of the frame.
    bool IsDestroying() const { return _destroying; }

    struct Life {
        Object* object;
    };
    const std::shared_ptr<Life>& GetLife() const { return _life; }

protected:
    friend class Engine;
    // From here on every Ref reads null, though the memory lives to the frame's end.
    void MarkDestroying() {
        _destroying = true;
        _life->object = nullptr;
    }
    bool _destroying = false;

private:
    std::shared_ptr<Life> _life;
    std::int64_t _id;
};

// A weak reference to a scene object; null after the object is destroyed.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {
        if (object) _life = static_cast<const Object*>(object)->GetLife();
    }
    template <class U> Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const { return _life && _life->object ? static_cast<T*>(_life->object) : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* o) const { return Get() == o; }

private:
    std::shared_ptr<Object::Life> _life;
};

} // namespace Okavel
