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
//
// Each library lists its types in its RegisterTypes() (RegisterTypes.cpp beside
// its sources), and each program calls the RegisterTypes() of the libraries it
// is made of before it loads a scene: a program holds only the types it names.
#include "platform/core/FieldCodec.h"

#include <map>
#include <optional>
#include <tuple>

namespace Okavel {

struct FieldInfo {
    std::string name;
    std::function<void(Component&, const Json&, LoadContext&)> load;
    std::function<void(const Component&, Component&, const CloneMap&)> copy;
    // Fields holding event lists (alone, in records or lists): visits the
    // listeners the scene file bound, for the check once it has loaded.
    std::function<void(const Component&, const ListenerVisitor&)> visitListeners;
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
    // False when the name is taken (the same type again is harmless; another
    // type under a taken name is logged, and the first one stays).
    static bool Add(const TypeInfo* type);
    template <class... T> static void AddAll() { (Add(&T::StaticType()), ...); }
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
        if constexpr (ListenerWalk<F>::any)
            f.visitListeners = [member](const Component& c, const ListenerVisitor& visit) {
                ListenerWalk<F>::Visit(static_cast<const T&>(c).*member, "", visit);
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

// In the .cpp, in the class's namespace: builds the type under its name, made
// known to scenes by the library's RegisterTypes().
#define OKAVEL_REGISTER_AS(T, NAME)                                                                          \
    const ::Okavel::TypeInfo& T::StaticType() {                                                              \
        static const ::Okavel::TypeInfo info = ::Okavel::TypeInfo::Make<T>(NAME);                            \
        return info;                                                                                         \
    }
#define OKAVEL_REGISTER(T) OKAVEL_REGISTER_AS(T, #T)
