#pragma once
// How the value of each field type is read from a scene file and copied with
// its object: booleans, numbers, strings, enumerations (by name), vectors,
// colours, rectangles, object and component references, assets, lists and
// raw JSON. A type of our own gets a FieldCodec specialisation, or, for a plain
// record, a Describe (see Record.h). Which fields a component has is declared
// in Reflection.h.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Okavel {

using Json = nlohmann::json;
class GameObject;

// Where loading stands, so that every error names its file and entry.
struct LoadContext {
    std::string file;
    std::string entry;
    std::vector<std::string> errors;
    // Resolves an object reference written in the file ("#id" or "Parent/Child").
    std::function<GameObject*(const std::string&)> resolveObject;
    // Reference fixes run once every object of the file exists.
    std::vector<std::function<void()>> deferred;
    // Trial conversions (matching a call's arguments to an overload) stay out of the log.
    bool quiet = false;

    void Error(const std::string& message);
    bool Failed() const { return !errors.empty(); }
};

// Old object → its copy, while a tree is duplicated; references into the tree
// follow the copy, references out of it stay.
struct CloneMap {
    std::unordered_map<const Object*, Object*> map;
    Object* Map(Object* original) const {
        auto it = map.find(original);
        return it == map.end() ? original : it->second;
    }
};

template <class E> struct EnumNames { static constexpr bool defined = false; };

// Declares the member names of an enumeration for scene files and logs; write it
// at global scope:  OKAVEL_ENUM_NAMES(ns::Kind, {"A", ns::Kind::A}, {"B", ns::Kind::B})
#define OKAVEL_ENUM_NAMES(E, ...)                                                                            \
    template <> struct Okavel::EnumNames<E> {                                                                \
        static constexpr bool defined = true;                                                                \
        static const std::vector<std::pair<std::string, E>>& values() {                                      \
            static const std::vector<std::pair<std::string, E>> v{__VA_ARGS__};                              \
            return v;                                                                                        \
        }                                                                                                    \
    };

template <class E> std::string EnumToString(E value) {
    if constexpr (EnumNames<E>::defined) {
        for (auto& [n, v] : EnumNames<E>::values())
            if (v == value) return n;
    }
    return std::to_string(static_cast<long long>(value));
}

template <class E> bool EnumFromString(const std::string& text, E& out) {
    if constexpr (EnumNames<E>::defined) {
        for (auto& [n, v] : EnumNames<E>::values())
            if (n == text) {
                out = v;
                return true;
            }
    }
    return false;
}

// Assets named by resource path in scene files; see Resources.
template <class T> using Asset = std::shared_ptr<T>;
std::shared_ptr<void> LoadAssetErased(std::type_index type, const std::string& path);

// How a field's type is read from a scene file and copied with its object.
template <class T, class = void> struct FieldCodec;

template <class T> struct PlainCodec {
    static void Copy(const T& from, T& to, const CloneMap&) { to = from; }
};

template <> struct FieldCodec<bool> : PlainCodec<bool> {
    static void Load(const Json& j, bool& v, LoadContext& c) {
        if (!j.is_boolean()) return c.Error("expected a boolean");
        v = j.get<bool>();
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> : PlainCodec<T> {
    static void Load(const Json& j, T& v, LoadContext& c) {
        if (!j.is_number()) return c.Error("expected a number");
        if constexpr (std::is_integral_v<T>) {
            if (!j.is_number_integer()) return c.Error("expected an integer");
        }
        v = j.get<T>();
    }
};

template <> struct FieldCodec<std::string> : PlainCodec<std::string> {
    static void Load(const Json& j, std::string& v, LoadContext& c) {
        if (!j.is_string()) return c.Error("expected a string");
        v = j.get<std::string>();
    }
};

template <> struct FieldCodec<Json> : PlainCodec<Json> {
    static void Load(const Json& j, Json& v, LoadContext&) { v = j; }
};

template <class E> struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> : PlainCodec<E> {
    static void Load(const Json& j, E& v, LoadContext& c) {
        if (j.is_number_integer()) {
            v = static_cast<E>(j.get<long long>());
        } else if (!j.is_string() || !EnumFromString(j.get<std::string>(), v)) {
            c.Error("unknown enumeration value " + j.dump());
        }
    }
};

template <> struct FieldCodec<Vector2> : PlainCodec<Vector2> {
    static void Load(const Json& j, Vector2& v, LoadContext& c);
};
template <> struct FieldCodec<Vector3> : PlainCodec<Vector3> {
    static void Load(const Json& j, Vector3& v, LoadContext& c);
};
template <> struct FieldCodec<Color> : PlainCodec<Color> {
    // [r, g, b(, a)] in 0..1, or "#RRGGBB(AA)".
    static void Load(const Json& j, Color& v, LoadContext& c);
};
template <> struct FieldCodec<Rect> : PlainCodec<Rect> {
    static void Load(const Json& j, Rect& v, LoadContext& c);
};

GameObject* ResolveReference(const Json& j, LoadContext& c);

// References to objects or components: "#id" or a path of names from a root.
template <class T> struct FieldCodec<Ref<T>> {
    static void Load(const Json& j, Ref<T>& v, LoadContext& c) {
        if (j.is_null()) {
            v = nullptr;
            return;
        }
        if (!j.is_string()) return c.Error("expected an object reference");
        auto text = j.get<std::string>();
        auto entry = c.entry;
        c.deferred.push_back([&v, text, entry, &c] {
            auto saved = std::exchange(c.entry, entry);
            GameObject* go = ResolveReference(text, c);
            if (go) {
                if constexpr (std::is_same_v<T, GameObject>) {
                    v = go;
                } else {
                    T* component = GetComponentOf<T>(go);
                    if (!component) c.Error("'" + text + "' has no component of the referenced type");
                    v = component;
                }
            }
            c.entry = saved;
        });
    }
    static void Copy(const Ref<T>& from, Ref<T>& to, const CloneMap& map) {
        to = static_cast<T*>(map.Map(from.Get()));
    }
    template <class U> static U* GetComponentOf(GameObject* go);
};

template <class T> struct FieldCodec<std::shared_ptr<T>> : PlainCodec<std::shared_ptr<T>> {
    static void Load(const Json& j, std::shared_ptr<T>& v, LoadContext& c) {
        if (j.is_null()) {
            v = nullptr;
            return;
        }
        if (!j.is_string()) return c.Error("expected an asset path");
        auto path = j.get<std::string>();
        v = std::static_pointer_cast<T>(LoadAssetErased(std::type_index(typeid(T)), path));
        if (!v) c.Error("missing asset '" + path + "'");
    }
};

struct BoundListener;
// The listeners a scene file bound inside a field's value (an event list, a
// record holding event lists, a list of either), each with its path inside the
// field ("[2].onSpoken") and whether its event hands a listener its argument.
using ListenerVisitor =
    std::function<void(const std::string& path, const std::vector<BoundListener>& listeners, bool passesArgument)>;
template <class F, class = void> struct ListenerWalk {
    static constexpr bool any = false;
};
template <class T> struct ListenerWalk<std::vector<T>, std::enable_if_t<ListenerWalk<T>::any>> {
    static constexpr bool any = true;
    static void Visit(const std::vector<T>& v, const std::string& path, const ListenerVisitor& visit) {
        for (size_t i = 0; i < v.size(); ++i)
            ListenerWalk<T>::Visit(v[i], path + "[" + std::to_string(i) + "]", visit);
    }
};

template <class T> struct FieldCodec<std::vector<T>> {
    static void Load(const Json& j, std::vector<T>& v, LoadContext& c) {
        if (!j.is_array()) return c.Error("expected a list");
        // References into the elements are fixed later, so the storage must not move.
        v.clear();
        v.resize(j.size());
        auto base = c.entry;
        for (size_t i = 0; i < j.size(); ++i) {
            c.entry = base + "[" + std::to_string(i) + "]";
            FieldCodec<T>::Load(j[i], v[i], c);
        }
        c.entry = base;
    }
    static void Copy(const std::vector<T>& from, std::vector<T>& to, const CloneMap& map) {
        to.resize(from.size());
        for (size_t i = 0; i < from.size(); ++i)
            FieldCodec<T>::Copy(from[i], to[i], map);
    }
};

} // namespace Okavel
