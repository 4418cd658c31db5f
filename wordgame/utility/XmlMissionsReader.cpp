#include "wordgame/utility/XmlMissionsReader.h"

#include "wordgame/utility/NumberText.h"
#include "wordgame/utility/RecordBlocks.h"
#include "wordgame/utility/SerializationException.h"
#include "wordgame/utility/TextEncoding.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fmt/format.h>
#include <string>
#include <vector>

// A single pass over the document with a stack of what each open element is:
// the records are built as their elements close, with no tree in between.
// Well-formedness is checked as far as reading needs it: matching tags, one
// root, quoted attributes, known entities, declared prefixes.

namespace Brightwell::Quorrel::Utility {

namespace {

constexpr std::string_view instanceNamespace = "http://www.w3.org/2001/XMLSchema-instance";

bool IsXmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsXmlSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsXmlSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

void AppendUtf8(std::string& out, char32_t cp) {
    std::u16string units;
    if (cp >= 0x10000) {
        units += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
        units += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
        units += static_cast<char16_t>(cp);
    }
    out += TextEncoding::ToUtf8(units);
}

constexpr bool IsXmlCharacter(std::uint32_t cp) {
    if (cp < 0x20) return cp == 0x9 || cp == 0xA || cp == 0xD;
    if (cp >= 0xD800 && cp <= 0xDFFF) return false;
    return cp != 0xFFFE && cp != 0xFFFF && cp <= 0x10FFFF;
}

constexpr bool IsNameStart(char32_t c) {
    if (c < 0x80) return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':';
    return (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) ||
           (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) ||
           (c >= 0x2070 && c <= 0x218F) || (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) ||
           (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

constexpr bool IsNameCharacter(char32_t c) {
    return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == 0xB7 ||
           (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

// An element or attribute name as XML spells them; the platform refuses any
// other, where skipping it as unknown would silently lose a record.
bool IsName(std::string_view name) {
    if (TextEncoding::IsAscii(name)) {
        for (size_t i = 0; i < name.size(); ++i) {
            const auto c = static_cast<char32_t>(name[i]);
            if (!(i == 0 ? IsNameStart(c) : IsNameCharacter(c))) return false;
        }
        return true;
    }
    const std::u16string units = TextEncoding::ToUtf16(name);
    for (size_t i = 0; i < units.size(); ++i) {
        const bool first = i == 0;
        char32_t c = units[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units.size()) {
            c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        }
        if (!(first ? IsNameStart(c) : IsNameCharacter(c))) return false;
    }
    return true;
}

// What a byte may do in a name. Bytes of longer UTF-8 sequences may do
// anything, and mark the name for the full check.
constexpr std::uint8_t startsName = 1, continuesName = 2, endsName = 4, outsideAscii = 8;

constexpr std::array<std::uint8_t, 256> ByteKinds() {
    std::array<std::uint8_t, 256> kinds{};
    for (int c = 0; c < 128; ++c) {
        if (IsNameStart(static_cast<char32_t>(c))) kinds[c] |= startsName;
        if (IsNameCharacter(static_cast<char32_t>(c))) kinds[c] |= continuesName;
    }
    for (char c : {' ', '\t', '\r', '\n', '/', '>', '=', '<', '"', '\''})
        kinds[static_cast<unsigned char>(c)] = endsName;
    for (int c = 128; c < 256; ++c)
        kinds[c] = startsName | continuesName | outsideAscii;
    return kinds;
}

constexpr std::array<std::uint8_t, 256> byteKinds = ByteKinds();

// For the short names and texts of a progress file a plain loop beats a call
// to the library's search.
size_t FindByte(std::string_view text, size_t from, char byte) {
    while (from < text.size() && text[from] != byte)
        ++from;
    return from;
}

bool SameBytes(const char* a, std::string_view b) {
    for (char c : b) {
        if (*a++ != c) return false;
    }
    return true;
}

// What an open element stands for.
enum class Role : std::uint8_t {
    Document,
    Array,
    Mission,
    MissionID,
    MissionLocked,
    LevelsData,
    Level,
    LevelID,
    LevelLocked,
    LevelStars,
    LevelTries,
    Ignored,
};

bool HoldsText(Role role) {
    switch (role) {
    case Role::MissionID:
    case Role::MissionLocked:
    case Role::LevelID:
    case Role::LevelLocked:
    case Role::LevelStars:
    case Role::LevelTries:
        return true;
    default:
        return false;
    }
}

struct Open {
    std::string_view name; // qualified, for the end tag
    Role role;
    size_t bindings; // namespace bindings in scope before this element
};

struct Binding {
    std::string prefix;
    std::string uri;
};

class Reader {
public:
    explicit Reader(std::string_view text) : _text(text) {}

    MissionDataList Run() {
        SkipByteOrderMark();
        RefuseInvalidCharacters();
        _stack.push_back({{}, Role::Document, 0});
        while (_pos < _text.size()) {
            if (_text[_pos] == '<') {
                Markup();
            } else {
                Characters();
            }
        }
        if (_stack.size() > 1) Fail(fmt::format("Element '{}' is not closed", _stack.back().name));
        if (!_sawRoot) Fail("Root element is missing.");
        return std::move(_missions);
    }

private:
    [[noreturn]] void Fail(const std::string& message) const {
        throw SerializationException(
            fmt::format("There is an error in XML document (offset {}). {}", _pos, message));
    }

    void SkipByteOrderMark() {
        if (_text.substr(0, 3) == "\xEF\xBB\xBF") _pos = 3;
        if (_text.substr(0, 2) == "\xFF\xFE" || _text.substr(0, 2) == "\xFE\xFF") {
            const bool little = _text[0] == '\xFF';
            std::u16string units;
            for (size_t i = 2; i + 1 < _text.size(); i += 2) {
                const auto a = static_cast<unsigned char>(_text[i]),
                           b = static_cast<unsigned char>(_text[i + 1]);
                units += static_cast<char16_t>(little ? a | (b << 8) : (a << 8) | b);
            }
            _converted = TextEncoding::ToUtf8(units);
            _text = _converted;
            _pos = 0;
        }
    }

    // The platform's reader refuses a document holding a character XML does not
    // allow (NUL and the other controls but tab and line ends, U+FFFE, U+FFFF).
    void RefuseInvalidCharacters() {
        // Sixteen bytes at a time while they are ASCII without controls other
        // than tab, CR and LF; a block with anything else is looked at byte by
        // byte. The compiler turns these vector operations into the machine's
        // own (SSE2, NEON).
        using Block = unsigned char __attribute__((vector_size(16)));
        size_t i = 0;
        for (; i + 16 <= _text.size(); i += 16) {
            Block bytes;
            std::memcpy(&bytes, _text.data() + i, sizeof bytes);
            const auto odd =
                ((bytes < 0x20) & (bytes != '\t') & (bytes != '\n') & (bytes != '\r')) | (bytes >= 0x80);
            std::uint64_t halves[2];
            std::memcpy(halves, &odd, sizeof halves);
            if (halves[0] | halves[1]) CheckCharacters(i, i + 16);
        }
        CheckCharacters(i, _text.size());
    }

    void CheckCharacters(size_t from, size_t to) {
        for (size_t i = from; i < to; ++i) {
            const auto c = static_cast<unsigned char>(_text[i]);
            if (c >= 0x20 && c != 0xEF) continue;
            if (c == '\t' || c == '\n' || c == '\r') continue;
            if (c == 0xEF) {
                if (_text.compare(i, 3, "\xEF\xBF\xBE") != 0 && _text.compare(i, 3, "\xEF\xBF\xBF") != 0)
                    continue;
                _pos = i;
                Fail(fmt::format("hexadecimal value 0x{:X}, is an invalid character.",
                                 _text[i + 2] == '\xBE' ? 0xFFFE : 0xFFFF));
            }
            _pos = i;
            Fail(fmt::format("hexadecimal value 0x{:02X}, is an invalid character.", c));
        }
    }

    bool StartsWith(std::string_view prefix) const { return _text.compare(_pos, prefix.size(), prefix) == 0; }

    void SkipPast(std::string_view terminator, const char* what) {
        const size_t end = _text.find(terminator, _pos);
        if (end == std::string_view::npos) Fail(fmt::format("Unterminated {}", what));
        _pos = end + terminator.size();
    }

    void SkipSpace() {
        while (_pos < _text.size() && IsXmlSpace(_text[_pos]))
            ++_pos;
    }

    std::string_view Name() {
        const size_t start = _pos;
        // Plain ASCII names, the usual kind, are checked on the way; any other
        // byte sends the whole name to the full check.
        const auto* bytes = reinterpret_cast<const unsigned char*>(_text.data());
        std::uint8_t every = continuesName, any = 0;
        size_t end = _pos;
        for (const size_t size = _text.size(); end < size; ++end) {
            const std::uint8_t kind = byteKinds[bytes[end]];
            if (kind & endsName) break;
            every &= kind;
            any |= kind;
        }
        _pos = end;
        if (end == start) Fail("A name was expected");
        const bool ascii =
            !(any & outsideAscii) && (every & continuesName) && (byteKinds[bytes[start]] & startsName);
        const std::string_view name = _text.substr(start, end - start);
        if (!ascii && !IsName(name)) {
            _pos = start;
            Fail(fmt::format("'{}' is not a valid name.", name));
        }
        return name;
    }

    // Appends text with its entity and character references decoded.
    void Decode(std::string_view raw, std::string& out) {
        size_t i = 0;
        while (i < raw.size()) {
            const size_t amp = FindByte(raw, i, '&');
            out.append(raw.substr(i, amp - i));
            if (amp == raw.size()) return;
            const size_t semi = raw.find(';', amp);
            if (semi == std::string_view::npos || semi - amp > 12) Fail("Unterminated entity reference");
            const std::string_view entity = raw.substr(amp + 1, semi - amp - 1);
            if (entity == "lt")
                out += '<';
            else if (entity == "gt")
                out += '>';
            else if (entity == "amp")
                out += '&';
            else if (entity == "apos")
                out += '\'';
            else if (entity == "quot")
                out += '"';
            else if (entity.size() > 1 && entity[0] == '#') {
                const bool hex = entity[1] == 'x';
                const std::string_view digits = entity.substr(hex ? 2 : 1);
                std::uint32_t cp = 0;
                const auto r =
                    std::from_chars(digits.data(), digits.data() + digits.size(), cp, hex ? 16 : 10);
                if (digits.empty() || r.ec != std::errc() || r.ptr != digits.data() + digits.size() ||
                    !IsXmlCharacter(cp)) {
                    Fail(fmt::format("Invalid character reference '&{};'", entity));
                }
                AppendUtf8(out, cp);
            } else {
                // Entities a document type declares are never expanded.
                Fail(fmt::format("Reference to undeclared entity '{}'", entity));
            }
            i = semi + 1;
        }
    }

    std::string_view Resolve(std::string_view prefix) const {
        if (prefix.empty() && !_defaultBindings) return {};
        if (prefix == "xml") return "http://www.w3.org/XML/1998/namespace";
        for (size_t i = _bindings.size(); i-- > 0;) {
            if (_bindings[i].prefix == prefix) return _bindings[i].uri;
        }
        if (!prefix.empty()) Fail(fmt::format("'{}' is an undeclared prefix.", prefix));
        return {};
    }

    static std::pair<std::string_view, std::string_view> Split(std::string_view name) {
        const size_t colon = FindByte(name, 0, ':');
        if (colon == name.size()) return {{}, name};
        return {name.substr(0, colon), name.substr(colon + 1)};
    }

    void Markup() {
        const char next = _pos + 1 < _text.size() ? _text[_pos + 1] : '\0';
        if (next == '/') return EndTag();
        if (next != '!' && next != '?') return StartTag();
        if (StartsWith("<!--")) return SkipPast("-->", "comment");
        if (StartsWith("<?")) return SkipPast("?>", "processing instruction");
        if (StartsWith("<![CDATA[")) {
            const size_t start = _pos + 9;
            SkipPast("]]>", "CDATA section");
            return Text(_text.substr(start, _pos - 3 - start), false);
        }
        if (StartsWith("<!DOCTYPE")) return DocumentType();
        Fail("Unknown markup");
    }

    void DocumentType() {
        if (_sawRoot) Fail("A document type after the root element");
        int brackets = 0;
        for (_pos += 9; _pos < _text.size(); ++_pos) {
            const char c = _text[_pos];
            if (c == '"' || c == '\'') {
                const size_t end = _text.find(c, _pos + 1);
                if (end == std::string_view::npos) break;
                _pos = end;
            } else if (c == '[') {
                ++brackets;
            } else if (c == ']') {
                --brackets;
            } else if (c == '>' && brackets <= 0) {
                ++_pos;
                return;
            }
        }
        Fail("Unterminated document type");
    }

    // The member that a record's next start tag names in a file as the platform
    // writes it; StartTag tries it byte for byte before reading a name.
    std::string_view ExpectedChild() const {
        switch (_stack.back().role) {
        case Role::Array:
            return "MissionData";
        case Role::Mission:
            return !(_seen & 1) ? "ID" : !(_seen & 2) ? "isLocked" : "levelsData";
        case Role::LevelsData:
            return "LevelData";
        case Role::Level:
            return !(_levelSeen & 1)   ? "ID"
                   : !(_levelSeen & 2) ? "isLocked"
                   : !(_levelSeen & 4) ? "starsNumber"
                                       : "bestTries";
        default:
            return {};
        }
    }

    void StartTag() {
        ++_pos;
        // The expected name then '>': no attributes, no prefix, and (with no
        // default namespace bound) a plain name, as the full path would find.
        if (const std::string_view expected = _defaultBindings == 0 ? ExpectedChild() : std::string_view{};
            !expected.empty() && _text.size() - _pos > expected.size() &&
            _text[_pos + expected.size()] == '>' && SameBytes(_text.data() + _pos, expected)) {
            const std::string_view name = _text.substr(_pos, expected.size());
            _pos += expected.size() + 1;
            _attributes.clear();
            return Opened(name, Child(_stack.back().role, name), _bindings.size(), false);
        }
        const std::string_view name = Name();
        const size_t bindingsBefore = _bindings.size();
        _attributes.clear();
        for (;;) {
            SkipSpace();
            if (_pos >= _text.size()) Fail("Unterminated start tag");
            if (_text[_pos] == '>' || StartsWith("/>")) break;
            const std::string_view attribute = Name();
            SkipSpace();
            if (_pos >= _text.size() || _text[_pos] != '=')
                Fail(fmt::format("Attribute '{}' has no value", attribute));
            ++_pos;
            SkipSpace();
            if (_pos >= _text.size() || (_text[_pos] != '"' && _text[_pos] != '\''))
                Fail("Attribute values are quoted");
            const char quote = _text[_pos++];
            const size_t end = _text.find(quote, _pos);
            if (end == std::string_view::npos) Fail("Unterminated attribute value");
            const std::string_view raw = _text.substr(_pos, end - _pos);
            if (raw.find('<') != std::string_view::npos) Fail("'<' in an attribute value");
            _pos = end + 1;
            std::string value;
            Decode(raw, value);
            if (attribute == "xmlns") {
                _bindings.push_back({"", std::move(value)});
                ++_defaultBindings;
            } else if (attribute.substr(0, 6) == "xmlns:") {
                _bindings.push_back({std::string(attribute.substr(6)), std::move(value)});
            } else {
                _attributes.emplace_back(attribute, std::move(value));
            }
        }
        const bool empty = _text[_pos] == '/';
        _pos += empty ? 2 : 1;

        const auto [prefix, local] = Split(name);
        const bool plain = Resolve(prefix).empty();
        const Role parent = _stack.back().role;
        Role role = Role::Ignored;
        if (parent == Role::Document) {
            if (_sawRoot) Fail("A second root element");
            _sawRoot = true;
            if (!plain || local != "ArrayOfMissionData") {
                Fail(fmt::format("<{} xmlns='{}'> was not expected.", local, Resolve(prefix)));
            }
            role = Nil() ? Role::Ignored : Role::Array;
        } else if (HoldsText(parent)) {
            Fail(fmt::format("Element '{}' holds elements, not text.", _stack.back().name));
        } else if (plain) {
            role = Child(parent, local);
        }
        Opened(name, role, bindingsBefore, empty);
    }

    void Opened(std::string_view name, Role role, size_t bindingsBefore, bool empty) {
        _stack.push_back({name, role, bindingsBefore});
        _buffer.clear();
        if (empty) return Close();
        // Members in a default namespace are not the record's: the general path sorts that out.
        if (role == Role::Level && _defaultBindings == 0) ReadWrittenLevel();
    }

    bool Nil() const {
        for (const auto& [attribute, value] : _attributes) {
            const auto [prefix, local] = Split(attribute);
            if (local != "nil" || prefix.empty() || Resolve(prefix) != instanceNamespace) continue;
            const std::string_view v = Trim(value);
            if (v == "true" || v == "1") return true;
            if (v == "false" || v == "0") return false;
            Fail(fmt::format("The string '{}' is not a valid Boolean value.", value));
        }
        return false;
    }

    // The first of each member wins; repeats are skipped as unknown.
    Role Child(Role parent, std::string_view local) {
        switch (parent) {
        case Role::Array:
            if (local != "MissionData") return Role::Ignored;
            _missions.push_back(Nil() ? nullptr : std::make_shared<MissionData>());
            _mission = _missions.back().get();
            _seen = 0;
            return _mission ? Role::Mission : Role::Ignored;
        case Role::Mission:
            if (local == "ID" && Claim(_seen, 1)) return Role::MissionID;
            if (local == "isLocked" && Claim(_seen, 2)) return Role::MissionLocked;
            if (local == "levelsData" && Claim(_seen, 4)) return Nil() ? Role::Ignored : Role::LevelsData;
            return Role::Ignored;
        case Role::LevelsData:
            if (local != "LevelData") return Role::Ignored;
            _mission->levelsData.push_back(Nil() ? nullptr : _levelRecords.New());
            _level = _mission->levelsData.back().get();
            _levelSeen = 0;
            return _level ? Role::Level : Role::Ignored;
        case Role::Level:
            if (local == "ID" && Claim(_levelSeen, 1)) return Role::LevelID;
            if (local == "isLocked" && Claim(_levelSeen, 2)) return Role::LevelLocked;
            if (local == "starsNumber" && Claim(_levelSeen, 4)) return Role::LevelStars;
            if (local == "bestTries" && Claim(_levelSeen, 8)) return Role::LevelTries;
            return Role::Ignored;
        default:
            return Role::Ignored;
        }
    }

    static bool Claim(unsigned& seen, unsigned bit) {
        if (seen & bit) return false;
        seen |= bit;
        return true;
    }

    void EndTag() {
        _pos += 2;
        // Nearly always the open element's own name and '>': that name was
        // checked when it opened.
        const std::string_view open = _stack.back().name;
        if (_stack.size() >= 2 && _text.size() - _pos > open.size() && _text[_pos + open.size()] == '>' &&
            SameBytes(_text.data() + _pos, open)) {
            _pos += open.size() + 1;
            return Close();
        }
        const std::string_view name = Name();
        SkipSpace();
        if (_pos >= _text.size() || _text[_pos] != '>') Fail("Unterminated end tag");
        ++_pos;
        if (_stack.size() < 2 || _stack.back().name != name)
            Fail(fmt::format("Unexpected end tag '{}'", name));
        Close();
    }

    void Characters() {
        const size_t end = FindByte(_text, SkipSpaceFrom(_pos), '<');
        const std::string_view raw = _text.substr(_pos, end - _pos);
        _pos = end;
        Text(raw, true);
    }

    void Text(std::string_view raw, bool decode) {
        const Role role = _stack.back().role;
        if (role == Role::Document) {
            if (!Trim(raw).empty()) Fail("Text outside the root element");
            return;
        }
        if (!HoldsText(role)) return;
        if (decode) {
            Decode(raw, _buffer);
        } else {
            _buffer.append(raw);
        }
    }

    static bool ReadInt(std::string_view text, int& value) { return NumberText::ParseInt(Trim(text), value); }

    static bool ReadBool(std::string_view text, bool& value) {
        text = Trim(text);
        if (text == "true" || text == "1") return value = true, true;
        if (text == "false" || text == "0") return value = false, true;
        return false;
    }

    static bool ReadFloat(std::string_view text, float& value) {
        text = Trim(text);
        return NumberText::ParseFloat(text, value) && !Overflowed(text, value);
    }

    // Only the infinity words may give an infinity; a number beyond the range
    // is refused, as the platform does.
    static bool Overflowed(std::string_view text, float value) {
        return std::isinf(value) && text.find_first_of("0123456789") != std::string_view::npos;
    }

    static bool ReadStars(std::string_view text, LevelData::StarsNumber& value) {
        using Stars = LevelData::StarsNumber;
        if (text == "ZERO") return value = Stars::ZERO, true;
        if (text == "ONE") return value = Stars::ONE, true;
        if (text == "TWO") return value = Stars::TWO, true;
        if (text == "THREE") return value = Stars::THREE, true;
        return false;
    }

    int ParseInt() const {
        int value = 0;
        if (!ReadInt(_buffer, value)) Fail(fmt::format("'{}' is not a valid Int32.", _buffer));
        return value;
    }

    bool ParseBool() const {
        bool value = false;
        if (!ReadBool(_buffer, value)) Fail(fmt::format("'{}' is not a valid Boolean.", _buffer));
        return value;
    }

    float ParseFloat() const {
        float value = 0;
        const std::string_view text = Trim(_buffer);
        if (!NumberText::ParseFloat(text, value)) Fail(fmt::format("'{}' is not a valid Single.", _buffer));
        if (Overflowed(text, value)) Fail("Value was either too large or too small for a Single.");
        return value;
    }

    LevelData::StarsNumber ParseStars() const {
        LevelData::StarsNumber value{};
        if (!ReadStars(_buffer, value))
            Fail(fmt::format("Instance validation error: '{}' is not a valid value for StarsNumber.",
                             _buffer));
        return value;
    }

    // Indentation, most of a written file's white space, goes eight spaces at a time.
    size_t SkipSpaceFrom(size_t pos) const {
        constexpr std::uint64_t eightSpaces = 0x2020202020202020ull;
        for (const size_t size = _text.size(); pos < size;) {
            std::uint64_t word;
            if (pos + 8 <= size && (std::memcpy(&word, _text.data() + pos, 8), word == eightSpaces)) {
                pos += 8;
            } else if (IsXmlSpace(_text[pos])) {
                ++pos;
            } else {
                break;
            }
        }
        return pos;
    }

    // "<name>" (or "</name>" with close) at pos: where it ends, or 0.
    size_t Tag(size_t pos, std::string_view name, bool close) const {
        const size_t length = name.size() + (close ? 3 : 2);
        if (_text.size() - pos < length || _text[pos] != '<') return 0;
        if (close && _text[pos + 1] != '/') return 0;
        const size_t at = pos + (close ? 2 : 1);
        if (!SameBytes(_text.data() + at, name) || _text[at + name.size()] != '>') return 0;
        return pos + length;
    }

    // A level as the platform writes it: its four members in their order, each
    // a start tag, text without references and its end tag, with white space
    // between. That is read in one go, as the general path would read it; on
    // anything else nothing is kept and the general path reads the level.
    bool ReadWrittenLevel() {
        static constexpr std::array<std::string_view, 4> members = {"ID", "isLocked", "starsNumber",
                                                                    "bestTries"};
        std::array<std::string_view, 4> texts;
        size_t pos = _pos;
        for (size_t m = 0; m < members.size(); ++m) {
            pos = Tag(SkipSpaceFrom(pos), members[m], false);
            if (pos == 0) return false;
            const size_t start = pos;
            while (pos < _text.size() && _text[pos] != '<' && _text[pos] != '&')
                ++pos;
            texts[m] = _text.substr(start, pos - start);
            pos = Tag(pos, members[m], true);
            if (pos == 0) return false;
        }
        pos = Tag(SkipSpaceFrom(pos), _stack.back().name, true);
        LevelData level;
        if (pos == 0 || !ReadInt(texts[0], level.ID) || !ReadBool(texts[1], level.isLocked) ||
            !ReadStars(texts[2], level.starsNumber) || !ReadFloat(texts[3], level.bestTries)) {
            return false;
        }
        *_level = level;
        _pos = pos;
        Close();
        return true;
    }

    void Close() {
        const Open open = _stack.back();
        switch (open.role) {
        case Role::MissionID:
            _mission->ID = ParseInt();
            break;
        case Role::MissionLocked:
            _mission->isLocked = ParseBool();
            break;
        case Role::LevelID:
            _level->ID = ParseInt();
            break;
        case Role::LevelLocked:
            _level->isLocked = ParseBool();
            break;
        case Role::LevelStars:
            _level->starsNumber = ParseStars();
            break;
        case Role::LevelTries:
            _level->bestTries = ParseFloat();
            break;
        default:
            break;
        }
        for (size_t i = open.bindings; i < _bindings.size(); ++i) {
            if (_bindings[i].prefix.empty()) --_defaultBindings;
        }
        _bindings.resize(open.bindings);
        _stack.pop_back();
        _buffer.clear();
    }

    std::string_view _text;
    std::string _converted;
    size_t _pos = 0;
    bool _sawRoot = false;
    std::vector<Open> _stack;
    std::vector<Binding> _bindings;
    size_t _defaultBindings = 0; // lets unprefixed names skip the lookup
    std::vector<std::pair<std::string_view, std::string>> _attributes;
    std::string _buffer;
    unsigned _seen = 0;
    unsigned _levelSeen = 0;
    MissionDataList _missions;
    // The records that the open elements fill in.
    MissionData* _mission = nullptr;
    LevelData* _level = nullptr;
    RecordBlocks<LevelData> _levelRecords;
};

} // namespace

MissionDataList XmlMissionsReader::Read(std::string_view text) {
    return Reader(text).Run();
}

} // namespace Brightwell::Quorrel::Utility
