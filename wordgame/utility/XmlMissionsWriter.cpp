#include "wordgame/utility/XmlMissionsWriter.h"

#include "wordgame/utility/SerializationException.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fmt/format.h>

namespace Brightwell::Quorrel::Utility {

namespace {

constexpr std::string_view header = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                                    "<ArrayOfMissionData xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                                    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"";

std::string_view StarsName(LevelData::StarsNumber stars) {
    switch (stars) {
    case LevelData::StarsNumber::ZERO:
        return "ZERO";
    case LevelData::StarsNumber::ONE:
        return "ONE";
    case LevelData::StarsNumber::TWO:
        return "TWO";
    case LevelData::StarsNumber::THREE:
        return "THREE";
    }
    throw SerializationException(fmt::format(
        "Instance validation error: '{}' is not a valid value for StarsNumber.", static_cast<int>(stars)));
}

void AppendInt(std::string& out, int value) {
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr);
}

void AppendLevel(std::string& out, const LevelData* level) {
    if (!level) {
        out += "      <LevelData xsi:nil=\"true\" />\n";
        return;
    }
    out += "      <LevelData>\n        <ID>";
    AppendInt(out, level->ID);
    out += "</ID>\n        <isLocked>";
    out += level->isLocked ? "true" : "false";
    out += "</isLocked>\n        <starsNumber>";
    out += StarsName(level->starsNumber);
    out += "</starsNumber>\n        <bestTries>";
    out += XmlMissionsWriter::FormatFloat(level->bestTries);
    out += "</bestTries>\n      </LevelData>\n";
}

void AppendMission(std::string& out, const MissionData* mission) {
    if (!mission) {
        out += "  <MissionData xsi:nil=\"true\" />\n";
        return;
    }
    out += "  <MissionData>\n    <ID>";
    AppendInt(out, mission->ID);
    out += "</ID>\n    <isLocked>";
    out += mission->isLocked ? "true" : "false";
    out += "</isLocked>\n";
    if (mission->levelsData.empty()) {
        out += "    <levelsData />\n";
    } else {
        out += "    <levelsData>\n";
        for (const auto& level : mission->levelsData)
            AppendLevel(out, level.get());
        out += "    </levelsData>\n";
    }
    out += "  </MissionData>\n";
}

std::string FormatDigits(float value, int digits) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*G", digits, static_cast<double>(value));
    return text;
}

} // namespace

std::string XmlMissionsWriter::FormatFloat(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    std::string text = FormatDigits(value, 7);
    if (std::strtof(text.c_str(), nullptr) != value) text = FormatDigits(value, 9);
    return text;
}

std::string XmlMissionsWriter::Write(const MissionDataList& missions) {
    std::string out;
    out.reserve(256 + missions.size() * 200);
    out += header;
    if (missions.empty()) {
        out += " />";
        return out;
    }
    out += ">\n";
    for (const auto& mission : missions)
        AppendMission(out, mission.get());
    out += "</ArrayOfMissionData>";
    return out;
}

} // namespace Brightwell::Quorrel::Utility
