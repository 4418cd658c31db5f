// The two progress file formats: round trips, the layout details that other
// readers depend on, and what the readers refuse.
#include "WordgameFixture.h"

#include "wordgame/utility/NrbfReader.h"
#include "wordgame/utility/NrbfWriter.h"
#include "wordgame/utility/SerializationException.h"
#include "wordgame/utility/XmlMissionsReader.h"
#include "wordgame/utility/XmlMissionsWriter.h"

#include <functional>
#include <gmock/gmock.h>

namespace Brightwell::Quorrel::Testing {
namespace {

using Utility::NrbfReader;
using Utility::NrbfWriter;
using Utility::SameRecords;
using Utility::SerializationException;
using Utility::XmlMissionsReader;
using Utility::XmlMissionsWriter;

TEST(BinaryFormat, RoundTripsEveryFieldValue) {
    for (int missions : {0, 1, 3, 9}) {
        const MissionDataList list = SampleProgress(missions, 7);
        EXPECT_TRUE(SameRecords(NrbfReader::Read(NrbfWriter::Write(list)), list)) << missions;
    }
}

TEST(BinaryFormat, ReadsAListWhoseCapacityAndNullsDifferFromOurs) {
    // 300 trailing nulls exercise the long null run; the reader must stop at _size.
    MissionDataList list = SampleProgress(300, 1);
    const std::string bytes = NrbfWriter::Write(list);
    EXPECT_TRUE(SameRecords(NrbfReader::Read(bytes), list));
    list.push_back(nullptr);
    list.insert(list.begin() + 1, nullptr);
    EXPECT_TRUE(SameRecords(NrbfReader::Read(NrbfWriter::Write(list)), list));
}

TEST(BinaryFormat, NamesTheRecordClassesInTheScriptsAssembly) {
    const std::string bytes = NrbfWriter::Write(SampleProgress(2, 2));
    EXPECT_THAT(bytes, ::testing::HasSubstr(
                           "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"));
    EXPECT_THAT(bytes, ::testing::HasSubstr("Brightwell.Quorrel.Utility.DataManager+MissionData"));
    EXPECT_THAT(bytes, ::testing::HasSubstr("Brightwell.Quorrel.Utility.DataManager+LevelData+StarsNumber"));
}

TEST(BinaryFormat, EveryTruncationIsRefused) {
    const std::string bytes = NrbfWriter::Write(SampleProgress(3, 3));
    for (size_t length = 0; length < bytes.size(); ++length) {
        EXPECT_THROW(NrbfReader::Read(bytes.substr(0, length)), SerializationException) << length;
    }
}

// Patches a little-endian int32 in place.
std::string WithInt(std::string bytes, size_t offset, std::int32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<char>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF);
    return bytes;
}

size_t Find(const std::string& bytes, const std::string& needle, size_t from = 0) {
    const size_t at = bytes.find(needle, from);
    EXPECT_NE(at, std::string::npos) << needle;
    return at;
}

TEST(BinaryFormat, MalformedStreamsAreRefusedWithAReason) {
    const std::string good = NrbfWriter::Write(SampleProgress(2, 1));
    // Offsets of landmarks in our own layout.
    const size_t rootList = Find(good, std::string("\x04\x01\x00\x00\x00", 5));
    const size_t itemsRef = Find(good, "_version") + 8 + 3 + 1 +
                            std::string("Brightwell.Quorrel.Utility.DataManager+MissionData[]").size() + 4 +
                            2;
    ASSERT_EQ(good[itemsRef], '\x09');
    const size_t array = Find(good, std::string("\x07\x03\x00\x00\x00", 5));

    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    std::string unknown = good;
    unknown[rootList] = '\x15';                         // a method call record
    std::string cycle = WithInt(good, itemsRef + 1, 1); // the list's items are the list itself
    std::string hugeArray = WithInt(good, array + 1 + 4 + 1 + 4, 0x7FFFFFF0);
    const size_t missionClass = Find(good, std::string("\x05\x04\x00\x00\x00", 5));
    std::string hugeMembers =
        WithInt(good, missionClass + 5 + 1 + static_cast<unsigned char>(good[missionClass + 5]), 0x40000000);
    const Case cases[] = {
        {"empty", "", "end of stream"},
        {"no header", good.substr(1), "header"},
        {"unknown record", unknown, "Unknown record type 21"},
        {"undefined object", WithInt(good, itemsRef + 1, 999), "undefined object 999"},
        {"cycle", cycle, ""},
        {"absurd array length", hugeArray, "exceeds"},
        {"absurd member count", hugeMembers, ""},
        {"no message end", good.substr(0, good.size() - 1), "end of stream"},
    };
    for (const auto& c : cases) {
        try {
            NrbfReader::Read(c.bytes);
            ADD_FAILURE() << c.name << " was accepted";
        } catch (const SerializationException& error) {
            EXPECT_THAT(error.what(), ::testing::HasSubstr(c.reason)) << c.name;
        }
    }
}

TEST(XmlFormat, WritesThePlatformSerializersLayout) {
    MissionDataList list = SampleProgress(2, 1);
    list[0]->levelsData[0]->bestTries = std::numeric_limits<float>::infinity();
    EXPECT_EQ(XmlMissionsWriter::Write(list),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
              "<ArrayOfMissionData xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
              "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
              "  <MissionData>\n"
              "    <ID>1</ID>\n"
              "    <isLocked>false</isLocked>\n"
              "    <levelsData>\n"
              "      <LevelData>\n"
              "        <ID>1</ID>\n"
              "        <isLocked>false</isLocked>\n"
              "        <starsNumber>ONE</starsNumber>\n"
              "        <bestTries>INF</bestTries>\n"
              "      </LevelData>\n"
              "    </levelsData>\n"
              "  </MissionData>\n"
              "  <MissionData>\n"
              "    <ID>2</ID>\n"
              "    <isLocked>false</isLocked>\n"
              "    <levelsData />\n"
              "  </MissionData>\n"
              "</ArrayOfMissionData>");
}

TEST(XmlFormat, FloatsUseTheSchemaForms) {
    const std::pair<float, const char*> cases[] = {
        {3, "3"},
        {1.5f, "1.5"},
        {0.1f, "0.1"},
        {1.0f / 3, "0.333333343"},
        {1e20f, "1E+20"},
        {1e-6f, "1E-06"},
        {12345678, "12345678"},
        {-std::numeric_limits<float>::infinity(), "-INF"},
        {-0.0f, "-0"},
    };
    for (auto [value, text] : cases)
        EXPECT_EQ(XmlMissionsWriter::FormatFloat(value), text);
}

TEST(XmlFormat, RoundTripsEveryFieldValue) {
    for (int missions : {0, 1, 3, 9}) {
        const MissionDataList list = SampleProgress(missions, 7);
        EXPECT_TRUE(SameRecords(XmlMissionsReader::Read(XmlMissionsWriter::Write(list)), list)) << missions;
    }
}

TEST(XmlFormat, ReadsAsLenientlyAsThePlatformSerializer) {
    // Attributes in another order, other prefixes, extra white space, unknown
    // elements, elements out of order, a prefixed empty namespace, a missing
    // bestTries and isLocked (defaults), and a nil mission.
    const std::string text = R"(<?xml version="1.0"?>
<!-- saved by hand -->
<ArrayOfMissionData xmlns:i="http://www.w3.org/2001/XMLSchema-instance"   xmlns:s="http://www.w3.org/2001/XMLSchema">
  <MissionData>
    <isLocked> true </isLocked>
    <ID>
      4
    </ID>
    <note>ignored</note>
    <levelsData>
      <LevelData><starsNumber>THREE</starsNumber><ID>1</ID></LevelData>
      <p:LevelData xmlns:p=""><ID>2</ID><isLocked>0</isLocked><bestTries>2.5E1</bestTries></p:LevelData>
      <other:LevelData xmlns:other="urn:elsewhere"><ID>9</ID></other:LevelData>
    </levelsData>
  </MissionData>
  <MissionData i:nil="true" />
</ArrayOfMissionData>)";
    const MissionDataList list = XmlMissionsReader::Read(text);
    ASSERT_EQ(list.size(), 2u);
    ASSERT_TRUE(list[0]);
    EXPECT_FALSE(list[1]);
    EXPECT_EQ(list[0]->ID, 4);
    EXPECT_TRUE(list[0]->isLocked);
    ASSERT_EQ(list[0]->levelsData.size(), 2u);
    const LevelData& first = *list[0]->levelsData[0];
    EXPECT_EQ(first.ID, 1);
    EXPECT_TRUE(first.isLocked);
    EXPECT_EQ(first.starsNumber, LevelData::StarsNumber::THREE);
    EXPECT_EQ(first.bestTries, std::numeric_limits<float>::infinity());
    const LevelData& second = *list[0]->levelsData[1];
    EXPECT_FALSE(second.isLocked);
    EXPECT_EQ(second.bestTries, 25);
}

TEST(XmlFormat, DocumentsItCannotReadAreRefused) {
    const char* cases[] = {
        "",
        "<ArrayOfMissionData>",
        "<ArrayOfLevelData />",
        "<ArrayOfMissionData xmlns=\"urn:other\" />",
        "<ArrayOfMissionData><MissionData><ID>x</ID></MissionData></ArrayOfMissionData>",
        "<ArrayOfMissionData><MissionData><ID>99999999999</ID></MissionData></ArrayOfMissionData>",
        "<ArrayOfMissionData><MissionData><isLocked>yes</isLocked></MissionData></ArrayOfMissionData>",
        "<ArrayOfMissionData><MissionData><levelsData><LevelData><starsNumber>FOUR</starsNumber></LevelData>"
        "</levelsData></MissionData></ArrayOfMissionData>",
        "<ArrayOfMissionData><MissionData><levelsData><LevelData><bestTries>0x10</bestTries></LevelData>"
        "</levelsData></MissionData></ArrayOfMissionData>",
        "<ArrayOfMissionData><q:MissionData /></ArrayOfMissionData>",
    };
    for (const char* text : cases)
        EXPECT_THROW(XmlMissionsReader::Read(text), SerializationException) << text;
}

// Every control character is refused wherever it falls in the reader's
// eight-byte steps; tab, CR and LF are white space.
TEST(XmlFormat, ControlCharactersAreRefusedAtEveryAlignment) {
    const std::string good = XmlMissionsWriter::Write(SampleProgress(1, 1));
    const size_t end = good.rfind("</ArrayOfMissionData>");
    // Characters are checked sixteen bytes at a time: every place in a block, and the tail.
    for (size_t padding = 0; padding < 16; ++padding) {
        const std::string before = good.substr(0, end) + std::string(padding, ' ');
        const std::string after = "  " + good.substr(end);
        for (int c = 1; c < 0x20; ++c) {
            const std::string text = before + static_cast<char>(c) + after;
            if (c == '\t' || c == '\n' || c == '\r') {
                EXPECT_NO_THROW(XmlMissionsReader::Read(text)) << c;
            } else {
                EXPECT_THROW(XmlMissionsReader::Read(text), SerializationException) << c << " " << padding;
            }
        }
    }
}

TEST(XmlFormat, EntitiesAreNeverExpandedFromADocumentType) {
    const std::string text = R"(<?xml version="1.0"?>
<!DOCTYPE ArrayOfMissionData [ <!ENTITY one SYSTEM "file:///etc/hostname"> ]>
<ArrayOfMissionData><MissionData><ID>&one;</ID></MissionData></ArrayOfMissionData>)";
    EXPECT_THROW(XmlMissionsReader::Read(text), SerializationException);
}

// Loaded levels are carved from blocks of many: each outlives its list and the
// other levels, across blocks, and the game can change it in place.
TEST(ProgressRecords, ALoadedLevelOutlivesItsListAndTheOtherLevels) {
    const MissionDataList written = SampleProgress(1, 1100);
    const std::function<MissionDataList()> readers[] = {
        [&] { return NrbfReader::Read(NrbfWriter::Write(written)); },
        [&] { return XmlMissionsReader::Read(XmlMissionsWriter::Write(written)); },
    };
    for (const auto& read : readers) {
        std::vector<std::shared_ptr<LevelData>> kept;
        {
            const MissionDataList list = read();
            for (size_t l : {0, 511, 512, 1099})
                kept.push_back(list[0]->levelsData[l]);
        }
        for (const auto& level : kept)
            level->bestTries = static_cast<float>(level->ID) * 2;
        ASSERT_EQ(kept.size(), 4u);
        EXPECT_EQ(kept[0]->ID, 1);
        EXPECT_EQ(kept[2]->ID, 513);
        EXPECT_EQ(kept[3]->ID, 1100);
        EXPECT_EQ(kept[3]->bestTries, 2200.0f);
        EXPECT_EQ(kept[1]->starsNumber, written[0]->levelsData[511]->starsNumber);
    }
}

} // namespace
} // namespace Brightwell::Quorrel::Testing
