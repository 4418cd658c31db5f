#pragma once
// Plain records (a speech model's entry, a vocabulary word, a catalogue line)
// declare their fields once, as components do, and then load from scene files
// as fields of any component, alone or in lists, without a codec of their own:
//
//     struct VocabularyWord {
//         std::string word;
//         int stars = 0;
//         std::vector<std::string> pictures;
//         static void Describe(RecordBuilder<VocabularyWord>& r) {
//             r.Field("word", &VocabularyWord::word).Field("stars", &VocabularyWord::stars)
//                 .Field("pictures", &VocabularyWord::pictures);
//         }
//     };
//     // in a component:  std::vector<VocabularyWord> words;  t.Field("words", &Shelf::words);
//
// In the file a record is an object of its fields; missing fields keep their
// defaults, unknown ones are reported.
#include "platform/core/FieldCodec.h"

#include <functional>
#include <string>
#include <vector>

namespace Okavel {

template <class R> class RecordBuilder;

template <class R>
concept DescribedRecord = requires(RecordBuilder<R>& b) {
    R::Describe(b);
};

template <class R> struct RecordFields {
    struct Entry {
        std::string name;
        std::function<void(R&, const Json&, LoadContext&)> load;
        std::function<void(const R&, R&, const CloneMap&)> copy;
        std::function<void(const R&, const std::string&, const ListenerVisitor&)> visitListeners;
    };
    std::vector<Entry> entries;

    static const RecordFields& Get() {
        static const RecordFields fields = [] {
            RecordFields f;
            RecordBuilder<R> builder(f);
            R::Describe(builder);
            return f;
        }();
        return fields;
    }
};

template <class R> class RecordBuilder {
public:
    explicit RecordBuilder(RecordFields<R>& fields) : _fields(fields) {}
    template <class F> RecordBuilder& Field(const char* name, F R::*member) {
        _fields.entries.push_back(
            {name, [member](R& r, const Json& j, LoadContext& c) { FieldCodec<F>::Load(j, r.*member, c); },
             [member](const R& from, R& to, const CloneMap& map) {
                 FieldCodec<F>::Copy(from.*member, to.*member, map);
             },
             {}});
        if constexpr (ListenerWalk<F>::any)
            _fields.entries.back().visitListeners = [member, name](const R& r, const std::string& path,
                                                                   const ListenerVisitor& visit) {
                ListenerWalk<F>::Visit(r.*member, path + "." + name, visit);
            };
        return *this;
    }

private:
    RecordFields<R>& _fields;
};

template <DescribedRecord R> struct FieldCodec<R, void> {
    static void Load(const Json& j, R& v, LoadContext& c) {
        if (!j.is_object()) return c.Error("expected an object of fields");
        auto base = c.entry;
        for (auto& [key, value] : j.items()) {
            c.entry = base + "." + key;
            const auto* entry = Find(key);
            if (!entry)
                c.Error("unknown field '" + key + "'");
            else
                entry->load(v, value, c);
        }
        c.entry = base;
    }
    static void Copy(const R& from, R& to, const CloneMap& map) {
        for (auto& e : RecordFields<R>::Get().entries)
            e.copy(from, to, map);
    }

private:
    static const typename RecordFields<R>::Entry* Find(const std::string& key) {
        for (auto& e : RecordFields<R>::Get().entries)
            if (e.name == key) return &e;
        return nullptr;
    }
};

template <DescribedRecord R> struct ListenerWalk<R, void> {
    static constexpr bool any = true;
    static void Visit(const R& r, const std::string& path, const ListenerVisitor& visit) {
        for (auto& e : RecordFields<R>::Get().entries)
            if (e.visitListeners) e.visitListeners(r, path, visit);
    }
};

} // namespace Okavel
