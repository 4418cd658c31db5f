#include "wordgame/utility/XmlMissionsReader.h"

#include "wordgame/utility/SerializationException.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fmt/format.h>
#include <limits>
#include <pugixml.hpp>
#include <string>

namespace Brightwell::Quorrel::Utility {

namespace {

constexpr std::string_view instanceNamespace = "http://www.w3.org/2001/XMLSchema-instance";

[[noreturn]] void Fail(const std::string& message) {
    throw SerializationException("There is an error in XML document. " + message);
}

bool IsXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsXmlSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsXmlSpace(text.back())) text.remove_suffix(1);
    return text;
}

struct QualifiedName {
    std::string_view prefix;
    std::string_view local;
};

QualifiedName Split(std::string_view name) {
    const size_t colon = name.find(':');
    if (colon == std::string_view::npos) return {{}, name};
    return {name.substr(0, colon), name.substr(colon + 1)};
}

// The namespace a prefix is bound to at this node; the empty prefix falls back
// to no namespace, as XML says.
std::string_view NamespaceOf(pugi::xml_node node, std::string_view prefix) {
    if (prefix == "xml") return "http://www.w3.org/XML/1998/namespace";
    const std::string attribute = prefix.empty() ? "xmlns" : "xmlns:" + std::string(prefix);
    for (pugi::xml_node at = node; at; at = at.parent()) {
        if (at.type() != pugi::node_element) break;
        if (pugi::xml_attribute declared = at.attribute(attribute.c_str())) return declared.value();
    }
    if (!prefix.empty()) Fail(fmt::format("'{}' is an undeclared prefix.", prefix));
    return {};
}

// Elements the records are made of carry this name in no namespace.
bool Is(pugi::xml_node node, std::string_view local) {
    if (node.type() != pugi::node_element) return false;
    const QualifiedName name = Split(node.name());
    return name.local == local && NamespaceOf(node, name.prefix).empty();
}

bool IsNil(pugi::xml_node node) {
    for (pugi::xml_attribute attribute : node.attributes()) {
        const QualifiedName name = Split(attribute.name());
        if (name.local != "nil" || name.prefix.empty() || name.prefix == "xmlns") continue;
        if (NamespaceOf(node, name.prefix) != instanceNamespace) continue;
        const std::string_view value = Trim(attribute.value());
        return value == "true" || value == "1";
    }
    return false;
}

std::string_view Text(pugi::xml_node node) {
    for (pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_element) Fail(fmt::format("Element {} holds elements, not text.", node.name()));
    }
    return node.text().get();
}

int ParseInt(pugi::xml_node node) {
    std::string_view text = Trim(Text(node));
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        Fail(fmt::format("'{}' is not a valid Int32 in {}.", Text(node), node.name()));
    }
    return value;
}

bool ParseBool(pugi::xml_node node) {
    const std::string_view text = Trim(Text(node));
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
    Fail(fmt::format("'{}' is not a valid Boolean in {}.", Text(node), node.name()));
}

// Decimal floats only: [sign] digits [. digits] [e [sign] digits].
bool IsDecimalFloat(std::string_view text) {
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    size_t digits = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        size_t exponent = 0;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++exponent;
        if (exponent == 0) return false;
    }
    return i == text.size();
}

float ParseFloat(pugi::xml_node node) {
    const std::string_view text = Trim(Text(node));
    if (text == "INF" || text == "Infinity") return std::numeric_limits<float>::infinity();
    if (text == "-INF" || text == "-Infinity") return -std::numeric_limits<float>::infinity();
    if (text == "NaN") return std::numeric_limits<float>::quiet_NaN();
    if (!IsDecimalFloat(text)) Fail(fmt::format("'{}' is not a valid Single in {}.", Text(node), node.name()));
    return std::strtof(std::string(text).c_str(), nullptr);
}

LevelData::StarsNumber ParseStars(pugi::xml_node node) {
    const std::string_view text = Text(node);
    if (text == "ZERO") return LevelData::StarsNumber::ZERO;
    if (text == "ONE") return LevelData::StarsNumber::ONE;
    if (text == "TWO") return LevelData::StarsNumber::TWO;
    if (text == "THREE") return LevelData::StarsNumber::THREE;
    Fail(fmt::format("Instance validation error: '{}' is not a valid value for StarsNumber.", text));
}

std::shared_ptr<LevelData> ReadLevel(pugi::xml_node node) {
    if (IsNil(node)) return nullptr;
    auto level = std::make_shared<LevelData>();
    bool id = false, locked = false, stars = false, tries = false;
    for (pugi::xml_node child : node.children()) {
        if (!id && Is(child, "ID")) {
            level->ID = ParseInt(child), id = true;
        } else if (!locked && Is(child, "isLocked")) {
            level->isLocked = ParseBool(child), locked = true;
        } else if (!stars && Is(child, "starsNumber")) {
            level->starsNumber = ParseStars(child), stars = true;
        } else if (!tries && Is(child, "bestTries")) {
            level->bestTries = ParseFloat(child), tries = true;
        }
    }
    return level;
}

std::shared_ptr<MissionData> ReadMission(pugi::xml_node node) {
    if (IsNil(node)) return nullptr;
    auto mission = std::make_shared<MissionData>();
    bool id = false, locked = false, levels = false;
    for (pugi::xml_node child : node.children()) {
        if (!id && Is(child, "ID")) {
            mission->ID = ParseInt(child), id = true;
        } else if (!locked && Is(child, "isLocked")) {
            mission->isLocked = ParseBool(child), locked = true;
        } else if (!levels && Is(child, "levelsData")) {
            levels = true;
            for (pugi::xml_node item : child.children()) {
                if (Is(item, "LevelData")) mission->levelsData.push_back(ReadLevel(item));
            }
        }
    }
    return mission;
}

} // namespace

MissionDataList XmlMissionsReader::Read(std::string_view text) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed =
        document.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_declaration);
    if (!parsed) Fail(fmt::format("{} at offset {}.", parsed.description(), parsed.offset));
    const pugi::xml_node root = document.document_element();
    if (!root) Fail("Root element is missing.");
    if (!Is(root, "ArrayOfMissionData")) {
        Fail(fmt::format("<{} xmlns='{}'> was not expected.", Split(root.name()).local,
                         NamespaceOf(root, Split(root.name()).prefix)));
    }
    MissionDataList missions;
    if (IsNil(root)) return missions;
    for (pugi::xml_node child : root.children()) {
        if (Is(child, "MissionData")) missions.push_back(ReadMission(child));
    }
    return missions;
}

} // namespace Brightwell::Quorrel::Utility
