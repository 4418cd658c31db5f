#include "wordgame/utility/XmlMissionsWriter.h"

#include "wordgame/utility/SerializationException.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fmt/format.h>
#include <iterator>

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

// The platform rounds the decimal digits half away from zero (19125.90625 to
// nine digits is 19125.9063), where printf would round the tie to even. The
// 17 digits taken first hold every float exactly enough for that.
std::string FormatDigits(float value, int precision) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.16e", std::fabs(static_cast<double>(value)));
    std::string digits(1, buffer[0]);
    const char* p = buffer + 2;
    while (*p != 'e')
        digits += *p++;
    int exponent = std::atoi(p + 1);
    const bool roundUp = digits[static_cast<size_t>(precision)] >= '5';
    digits.resize(static_cast<size_t>(precision));
    if (roundUp) {
        int k = precision - 1;
        while (k >= 0 && digits[static_cast<size_t>(k)] == '9')
            digits[static_cast<size_t>(k--)] = '0';
        if (k < 0) {
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            ++exponent;
        } else {
            ++digits[static_cast<size_t>(k)];
        }
    }
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    const std::string_view d = digits;
    const auto count = static_cast<int>(d.size());
    std::string out;
    out.reserve(24);
    if (std::signbit(value)) out += '-';
    if (exponent < -4 || exponent >= precision) {
        out += d[0];
        if (count > 1) {
            out += '.';
            out.append(d.substr(1));
        }
        out += 'E';
        out += exponent < 0 ? '-' : '+';
        fmt::format_to(std::back_inserter(out), "{:02}", std::abs(exponent));
    } else if (exponent < 0) {
        out.append("0.");
        out.append(static_cast<size_t>(-exponent - 1), '0');
        out.append(d);
    } else if (count <= exponent + 1) {
        out.append(d);
        out.append(static_cast<size_t>(exponent + 1 - count), '0');
    } else {
        out.append(d.substr(0, static_cast<size_t>(exponent + 1)));
        out += '.';
        out.append(d.substr(static_cast<size_t>(exponent + 1)));
    }
    return out;
}

} // namespace

std::string XmlMissionsWriter::FormatFloat(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    // Tries are counted in whole numbers: those below 10^7 print as integers.
    if (value == std::trunc(value) && std::fabs(value) < 1e7f && !(value == 0 && std::signbit(value))) {
        char digits[16];
        const auto result = std::to_chars(digits, digits + sizeof digits, static_cast<int>(value));
        return std::string(digits, result.ptr);
    }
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
