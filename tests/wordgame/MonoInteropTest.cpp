// Our progress files against the platform's own serializers running on Mono:
// each side reads what the other wrote, and where the platform's output is
// deterministic ours matches it byte for byte.
#include "MonoPeer.h"
#include "WordgameFixture.h"

#include "wordgame/utility/NrbfReader.h"
#include "wordgame/utility/NrbfWriter.h"
#include "wordgame/utility/XmlMissionsReader.h"
#include "wordgame/utility/XmlMissionsWriter.h"

#include <cstdlib>

namespace Brightwell::Quorrel::Testing {
namespace {

using Utility::NrbfReader;
using Utility::NrbfWriter;
using Utility::XmlMissionsReader;
using Utility::XmlMissionsWriter;

class MonoInteropTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        if (!MonoPeer::Get().Available()) {
            // CI installs Mono; there a missing peer is a broken set-up, not a reason to skip.
            if (std::getenv("OKAVEL_REQUIRE_MONO"))
                FAIL() << "Mono is required here: " << MonoPeer::Get().Reason();
            std::cout << "Skipping the interop tests: " << MonoPeer::Get().Reason() << std::endl;
            GTEST_SKIP() << MonoPeer::Get().Reason();
        }
    }

    std::string Path(const std::string& name) const { return (folder.Path() / name).string(); }

    std::string Write(const MissionDataList& list) const {
        return std::string(GetParam()) == "bin" ? NrbfWriter::Write(list) : XmlMissionsWriter::Write(list);
    }
    MissionDataList Read(const std::string& bytes) const {
        return std::string(GetParam()) == "bin" ? NrbfReader::Read(bytes) : XmlMissionsReader::Read(bytes);
    }

    // Mono builds the records from their text form and serializes them.
    std::string MonoWrite(const MissionDataList& list) const {
        WriteFile(Path("records.txt"), DumpRecords(list));
        EXPECT_TRUE(MonoPeer::Get().Run("write " + std::string(GetParam()) + " " +
                                        MonoPeer::Quote(Path("records.txt")) + " " +
                                        MonoPeer::Quote(Path("mono.out"))));
        return ReadFile(Path("mono.out"));
    }

    // Mono deserializes a file and gives the records' text form back.
    std::string MonoRead(const std::string& bytes) const {
        WriteFile(Path("ours.in"), bytes);
        std::filesystem::remove(Path("dump.txt"));
        EXPECT_TRUE(MonoPeer::Get().Run("read " + std::string(GetParam()) + " " +
                                        MonoPeer::Quote(Path("ours.in")) + " " +
                                        MonoPeer::Quote(Path("dump.txt"))));
        return ReadFile(Path("dump.txt"));
    }

    // Sizes that cover empty lists, shared empty arrays, every null-run form.
    static std::vector<MissionDataList> Samples() {
        std::vector<MissionDataList> samples{SampleProgress(0, 0), SampleProgress(1, 1), SampleProgress(3, 5),
                                             SampleProgress(5, 300)};
        MissionDataList odd = SampleProgress(4, 3);
        odd[0]->levelsData[1]->bestTries = 1.0f / 3;
        odd[0]->levelsData[2]->bestTries = -std::numeric_limits<float>::infinity();
        odd[3]->levelsData[0]->bestTries = 123456792;
        odd[3]->levelsData[1]->bestTries = 1e-7f;
        samples.push_back(odd);
        return samples;
    }

    TemporaryFolder folder;
};

TEST_P(MonoInteropTest, MonoReadsOurFilesAsTheSameRecords) {
    for (const auto& list : Samples())
        EXPECT_EQ(MonoRead(Write(list)), DumpRecords(list));
}

TEST_P(MonoInteropTest, WeReadMonosFilesAsTheSameRecords) {
    for (const auto& list : Samples())
        EXPECT_EQ(DumpRecords(Read(MonoWrite(list))), DumpRecords(list));
}

TEST_P(MonoInteropTest, OurFilesEqualMonosByteForByte) {
    for (const auto& list : Samples()) {
        const std::string mono = MonoWrite(list);
        const std::string ours = Write(list);
        EXPECT_EQ(ours.size(), mono.size()) << list.size() << " missions";
        EXPECT_TRUE(ours == mono)
            << list.size() << " missions; first difference at byte "
            << std::distance(ours.begin(),
                             std::mismatch(ours.begin(), ours.end(), mono.begin(), mono.end()).first);
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, MonoInteropTest, ::testing::Values("bin", "xml"), [](const auto& info) {
    return std::string(info.param) == "bin" ? "Binary" : "Xml";
});

} // namespace
} // namespace Brightwell::Quorrel::Testing
