#pragma once
// Each component type declares once what scene files, state machines and
// buttons may reach by name: its fields, its operations and its event lists.
//
//     class Fader : public Component {
//         OKAVEL_COMPONENT(Fader, Component)
//     public:
//         float speed = 1;
//         EventList<> onDone;
//         void Play();
//         static void Describe(TypeBuilder<Fader>& t) {
//             t.Field("speed", &Fader::speed);
//             t.Event("onDone", &Fader::onDone);
//             t.Operation("Play", &Fader::Play);
//         }
//     };
//     OKAVEL_REGISTER(Fader)   // in the .cpp, inside the class's namespace
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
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

template <class E> struct EnumNames {
    static constexpr bool defined = false;
};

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
        for (size_t i = 0; i < from.size(); ++i) FieldCodec<T>::Copy(from[i], to[i], map);
    }
};

struct FieldInfo {
    std::string name;
    std::function<void(Component&, const Json&, LoadContext&)> load;
    std::function<void(const Component&, Component&, const CloneMap&)> copy;
};

// One overload of an operation. Arguments arrive as JSON values and are read
// with the same codecs as fields, so an object reference is written as it is in
// a field ("#id" or a path).
struct OperationInfo {
    std::string name;
    size_t arity = 0;
    // Whether every argument reads as its parameter; context.quiet is set.
    std::function<bool(const std::vector<Json>&, LoadContext&)> accepts;
    // Calls with the arguments read; nothing when they do not read. The result is
    // the operation's return value as JSON (null for none).
    std::function<std::optional<Json>(Component&, const std::vector<Json>&, LoadContext&)> call;
    // Calls with every parameter's default value.
    std::function<std::optional<Json>(Component&)> callWithDefaults;
};

struct TypeInfo {
    std::string name;
    std::type_index type = std::type_index(typeid(void));
    const TypeInfo* base = nullptr;
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    std::vector<std::string> events;

    const FieldInfo* FindField(const std::string& n) const;
    // The first overload declared under the name, or null.
    const OperationInfo* FindOperation(const std::string& n) const;
    bool IsA(const TypeInfo& other) const;

    template <class T> static TypeInfo Make(const char* name);
};

class TypeRegistry {
public:
    static bool Add(const TypeInfo* type);
    static const TypeInfo* Find(const std::string& name);
    static std::vector<const TypeInfo*> All();
};

// Calls an operation by name with at most one argument (null: none) on the
// first component of the object that declares it; see OperationCall for the
// general form. Returns false (and logs) when none does.
bool CallOperation(GameObject* target, const std::string& operation, const Json* argument);

namespace Detail {
template <class Tuple, size_t... I>
bool ReadArguments(const std::vector<Json>& args, Tuple& values, LoadContext& c, std::index_sequence<I...>) {
    auto base = c.entry;
    size_t errors = c.errors.size();
    ((c.entry = base + " argument " + std::to_string(I + 1),
      FieldCodec<std::tuple_element_t<I, Tuple>>::Load(args[I], std::get<I>(values), c)),
     ...);
    c.entry = base;
    for (size_t i = 0; i < c.deferred.size(); ++i) c.deferred[i]();
    c.deferred.clear();
    return c.errors.size() == errors;
}

template <class R> Json ResultToJson(const R& r) {
    if constexpr (std::is_constructible_v<Json, const R&>) return Json(r);
    else if constexpr (requires { r.Get(); }) return r.Get() ? Json(r.Get()->name) : Json();
    else return Json();
}
} // namespace Detail

template <class T> class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : _info(info) {}

    template <class C, class F> TypeBuilder& Field(const char* name, F C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        FieldInfo f;
        f.name = name;
        f.load = [member](Component& c, const Json& j, LoadContext& ctx) {
            FieldCodec<F>::Load(j, static_cast<T&>(c).*member, ctx);
        };
        f.copy = [member](const Component& from, Component& to, const CloneMap& map) {
            FieldCodec<F>::Copy(static_cast<const T&>(from).*member, static_cast<T&>(to).*member, map);
        };
        _info.fields.push_back(std::move(f));
        return *this;
    }

    template <class C, class F> TypeBuilder& Event(const char* name, F C::*member) {
        Field(name, member);
        _info.events.push_back(name);
        return *this;
    }

    // Overloads by argument count and type are declared under one name; a call
    // takes the first whose arguments all read.
    template <class C, class R, class... A> TypeBuilder& Operation(const char* name, R (C::*method)(A...)) {
        static_assert(std::is_base_of_v<C, T>);
        return AddOperation<R, A...>(name, [method](T& self, A... args) -> R { return (self.*method)(args...); });
    }
    template <class C, class R, class... A>
    TypeBuilder& Operation(const char* name, R (C::*method)(A...) const) {
        static_assert(std::is_base_of_v<C, T>);
        return AddOperation<R, A...>(name, [method](T& self, A... args) -> R { return (self.*method)(args...); });
    }

private:
    template <class R, class... A, class F> TypeBuilder& AddOperation(const char* name, F invoke) {
        using Values = std::tuple<std::remove_cvref_t<A>...>;
        using Indexes = std::index_sequence_for<A...>;
        OperationInfo op;
        op.name = name;
        op.arity = sizeof...(A);
        op.accepts = [](const std::vector<Json>& args, LoadContext& c) {
            if (args.size() != sizeof...(A)) return false;
            Values values{};
            return Detail::ReadArguments(args, values, c, Indexes{});
        };
        op.call = [invoke](Component& component, const std::vector<Json>& args,
                           LoadContext& c) -> std::optional<Json> {
            if (args.size() != sizeof...(A)) return std::nullopt;
            Values values{};
            if (!Detail::ReadArguments(args, values, c, Indexes{})) return std::nullopt;
            return Run(invoke, static_cast<T&>(component), values);
        };
        op.callWithDefaults = [invoke](Component& component) -> std::optional<Json> {
            Values values{};
            return Run(invoke, static_cast<T&>(component), values);
        };
        _info.operations.push_back(std::move(op));
        return *this;
    }

    template <class F, class Values> static std::optional<Json> Run(F& invoke, T& self, Values& values) {
        auto run = [&](auto&... v) { return invoke(self, v...); };
        using R = decltype(std::apply(run, values));
        if constexpr (std::is_same_v<R, Routine>) {
            self.StartCoroutine(std::apply(run, values));
            return Json();
        } else if constexpr (std::is_void_v<R>) {
            std::apply(run, values);
            return Json();
        } else {
            return Detail::ResultToJson(std::apply(run, values));
        }
    }

    TypeInfo& _info;
};

template <class T> TypeInfo TypeInfo::Make(const char* name) {
    TypeInfo info;
    info.name = name;
    info.type = std::type_index(typeid(T));
    if constexpr (!std::is_same_v<typename T::Base, Component>) info.base = &T::Base::StaticType();
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
        info.create = [] { return std::unique_ptr<Component>(new T()); };
    TypeBuilder<T> builder(info);
    if constexpr (requires(TypeBuilder<T>& b) { T::Describe(b); }) T::Describe(builder);
    return info;
}

} // namespace Okavel

// Inside the class body: declares the reflected type.
#define OKAVEL_COMPONENT(T, BaseT)                                                                           \
public:                                                                                                      \
    using Base = BaseT;                                                                                      \
    static const ::Okavel::TypeInfo& StaticType();                                                           \
    const ::Okavel::TypeInfo* GetType() const override { return &StaticType(); }                             \
                                                                                                             \
private:

// In the .cpp, in the class's namespace: builds and registers the type under its name.
#define OKAVEL_REGISTER_AS(T, NAME)                                                                          \
    const ::Okavel::TypeInfo& T::StaticType() {                                                              \
        static const ::Okavel::TypeInfo info = ::Okavel::TypeInfo::Make<T>(NAME);                            \
        return info;                                                                                         \
    }                                                                                                        \
    namespace {                                                                                              \
    [[maybe_unused]] const bool okavelRegistered##T = ::Okavel::TypeRegistry::Add(&T::StaticType());        \
    }
#define OKAVEL_REGISTER(T) OKAVEL_REGISTER_AS(T, #T)
