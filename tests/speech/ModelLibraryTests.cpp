// The model library and the zip unpacking it installs from, on real archives and
// real folders in the build tree.
#include "SpeechTestSupport.h"
#include "ZipTestArchive.h"

#include "platform/core/Errors.h"
#include "speech/core/ModelRepository.h"
#include "speech/core/ZipModelSource.h"
#include "speech/utils/Zip.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include "tests/support/StdRegex.h"
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace Sprekto::Core;
using SpeechTest::ZipTestArchive;
using Sprekto::Utils::Zip;
using testing::HasSubstr;

// Bytes come back unchanged, line ends included. A file that cannot be opened gives an empty
// string, not an error, so a check that some text is absent also passes when the file is missing.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Missing parent folders are made first and old content is replaced. The stream is a temporary
// that closes at the end of its statement, so the text can be read back on the next line.
void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Writes the smallest folder the library accepts in its am and conf layout. The contents must not
// be empty: a folder that was added rather than installed has no record of sizes, and an empty
// final.mdl gets it dropped at load.
fs::path MakeModelFolder(const fs::path& folder) {
    WriteText(folder / "am" / "final.mdl", "mdl");
    WriteText(folder / "conf" / "mfcc.conf", "conf");
    return folder;
}

// Runs the call and returns the text of the expected exception. Other exception types pass through
// and fail the test, while a call that raises nothing gives "(no error)", which shows up as a
// plain mismatch in the comparison.
template <typename Exception> std::string MessageOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const Exception& error) {
        return error.what();
    }
    return "(no error)";
}

// Gives each test a scratch folder named after it and a library path inside. SetUp does not create
// the library folder, so a test that opens a repository straight away also covers a first start on
// an empty disk.
class ModelLibrary : public testing::Test {
protected:
    void SetUp() override {
        scratch = SpeechTest::ScratchFolder(testing::UnitTest::GetInstance()->current_test_info()->name());
        library = scratch / "library";
    }

    // Builds an archive with one valid model under assets/m and two entries outside it,
    // assets/other/x and readme.txt, which show whether a source takes more than its folder. The
    // archive is closed before its path is returned, so a source can open it at once.
    fs::path ModelArchive(const std::string& name = "models.zip") {
        fs::path zip = scratch / name;
        ZipTestArchive archive(zip.string());
        archive.Folder("assets/").Folder("assets/m/").Folder("assets/m/am/");
        archive.File("assets/m/am/final.mdl", "model").File("assets/m/conf/mfcc.conf", "--use-energy=false");
        archive.File("assets/other/x", "not taken").File("readme.txt", "top");
        archive.Close();
        return zip;
    }

    fs::path IndexPath() const { return library / ".models.json"; }

    fs::path scratch;
    fs::path library;
};

// Opening alone writes the index; no model has to be added first.
TEST_F(ModelLibrary, MissingIndexIsCreatedAsAnEmptyList) {
    ModelRepository repository(library.string());
    EXPECT_TRUE(repository.Models().empty());
    EXPECT_EQ(ReadText(IndexPath()), R"({"list":[]})");
}

TEST_F(ModelLibrary, IndexIsOneCompactLineWithMembersInOrder) {
    ModelRepository repository(library.string());
    ZipModelSource source(ModelArchive().string(), "assets/m");
    ModelInfo info = repository.InstallModel(source);
    // The pattern is that of a random (version 4) UUID in lower case: the third group starts with
    // 4 and the fourth with 8, 9, a or b.
    EXPECT_TRUE(std::regex_match(
        info.id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")));
    EXPECT_EQ(info.name, "m");
    EXPECT_EQ(fs::path(info.path), fs::absolute(library / "m"));
    // The whole text is compared, so the order name, id, path, tag is fixed, and an empty tag is
    // still written out.
    EXPECT_EQ(ReadText(IndexPath()),
              R"({"list":[{"name":"m","id":")" + info.id + R"(","path":")" + info.path + R"(","tag":""}]})");
    EXPECT_FALSE(fs::exists(library / ".models.json.tmp"));
}

TEST_F(ModelLibrary, TagNameAndRemovalPersistAcrossLoads) {
    std::string first, second;
    {
        ModelRepository repository(library.string());
        ZipModelSource source(ModelArchive().string(), "assets/m");
        first = repository.InstallModel(source).id;
        second = repository.InstallModel(source).id; // same source twice: two entries, one folder
        EXPECT_NE(first, second);
        EXPECT_EQ(repository.Models()[0].path, repository.Models()[1].path);
        // The tag is itself JSON, so its quotes must be escaped in the index and come back
        // unchanged. The name below does the same for text outside ASCII.
        repository.SetTag(first, R"({"language":"zh-TW"})");
        repository.SetName(second, "第二");
    }
    // A new repository knows just what the index file holds, so the checks from here on show what
    // was really saved.
    ModelRepository reloaded(library.string());
    ASSERT_EQ(reloaded.Models().size(), 2U);
    EXPECT_EQ(reloaded.Models()[0].tag, R"({"language":"zh-TW"})");
    EXPECT_EQ(reloaded.Models()[1].name, "第二");
    reloaded.Remove(first);
    EXPECT_TRUE(fs::exists(library / "m" / "am" / "final.mdl")); // folders stay on disk
    // Opened afresh, so a removal made in memory alone would still count two entries.
    EXPECT_EQ(ModelRepository(library.string()).Models().size(), 1U);
}

TEST_F(ModelLibrary, UnknownIdRaisesAndChangesNothing) {
    ModelRepository repository(library.string());
    repository.AddExistingModel(MakeModelFolder(scratch / "existing").string(), "existing");
    // Taken after a model was added, so the final comparison covers an index with a real entry
    // that a failed call could have damaged.
    const std::string before = ReadText(IndexPath());
    EXPECT_EQ(MessageOf<Okavel::KeyNotFoundException>([&] { repository.SetTag("nope", "t"); }),
              "Bad ID nope provided");
    EXPECT_THROW(repository.SetName("nope", "n"), Okavel::KeyNotFoundException);
    EXPECT_THROW(repository.Remove("nope"), Okavel::KeyNotFoundException);
    EXPECT_EQ(ReadText(IndexPath()), before);
}

TEST_F(ModelLibrary, LoadDropsEntriesWhoseFoldersAreGoneOrIncomplete) {
    const fs::path kept = MakeModelFolder(scratch / "kept");
    const fs::path deleted = MakeModelFolder(scratch / "deleted");
    const fs::path broken = MakeModelFolder(scratch / "broken");
    {
        ModelRepository repository(library.string());
        for (const auto& folder : {kept, deleted, broken})
            repository.AddExistingModel(folder.string(), "x");
    }
    // Two ways to lose a model: here the folder is gone, and on the next line the folder stays but
    // lacks its acoustic model.
    fs::remove_all(deleted);
    fs::remove(broken / "am" / "final.mdl");
    // Members the reader does not know are ignored, and go when the index is rewritten.
    auto index = nlohmann::json::parse(ReadText(IndexPath()));
    // Entry 0 is the kept model, since entries stay in the order they were added. Its extra member
    // can therefore vanish only through a rewrite of the index, not because its entry was dropped.
    index["list"][0]["extra"] = 1;
    index["future"] = true;
    WriteText(IndexPath(), index.dump());

    ModelRepository repository(library.string());
    ASSERT_EQ(repository.Models().size(), 1U);
    EXPECT_EQ(fs::path(repository.Models()[0].path), kept);
    EXPECT_EQ(ReadText(IndexPath()).find("extra"), std::string::npos);
    EXPECT_EQ(ReadText(IndexPath()).find(deleted.string()), std::string::npos);
}

// An object with no list member at all counts as an empty library and is rewritten. A list that is
// present but null is treated as damage, as the DamagedIndexes cases show.
TEST_F(ModelLibrary, IndexWithoutListIsEmpty) {
    WriteText(IndexPath(), R"({"other":[]})");
    EXPECT_TRUE(ModelRepository(library.string()).Models().empty());
    EXPECT_EQ(ReadText(IndexPath()), R"({"list":[]})");
}

// Runs the same test over several damaged index texts, in which the word PATH stands for a real
// model folder.
class DamagedIndexes : public ModelLibrary, public testing::WithParamInterface<const char*> {};

// A damaged index fails the opening once, with a fixed message, and is kept aside
// rather than read as an empty library and overwritten: the next start rebuilds.
TEST_P(DamagedIndexes, FailOnceAndAreSetAside) {
    // The folder is valid, so an entry that names it can be refused only for the shape of the
    // index and not because its model is missing.
    const fs::path model = MakeModelFolder(scratch / "model");
    std::string damaged = GetParam();
    if (auto at = damaged.find("PATH"); at != std::string::npos) damaged.replace(at, 4, model.string());
    WriteText(IndexPath(), damaged);
    // The repository is built inside the call because opening it is what fails. The message names
    // both the index and the file it was moved to.
    EXPECT_EQ(MessageOf<Okavel::IOException>([&] { ModelRepository repository(library.string()); }),
              "Model index " + IndexPath().string() + " is damaged; it was set aside as " +
                  IndexPath().string() + ".damaged");
    // The damaged text must be kept byte for byte, as it may be the only trace of which models the
    // library held.
    EXPECT_EQ(ReadText(library / ".models.json.damaged"), damaged);
    // The damaged file has been moved away, so the second opening finds no index and starts an
    // empty one, as on a first start.
    ModelRepository rebuilt(library.string());
    EXPECT_TRUE(rebuilt.Models().empty());
    EXPECT_EQ(ReadText(IndexPath()), R"({"list":[]})");
}

// The texts fail at different depths: some do not parse, some have the wrong outermost type, some
// have a list that is not an array, one has an element that is not an object, and one has a number
// as its id.
INSTANTIATE_TEST_SUITE_P(Texts, DamagedIndexes,
                         testing::Values("{ broken", "\x01\x02", R"([{"name":"m","id":"1","path":"PATH"}])",
                                         R"({"list":null})", R"({"list":{"name":"m"}})", R"({"list":[1]})",
                                         R"({"list":[{"name":"m","id":7,"path":"PATH","tag":""}]})",
                                         R"("list")"));

// A power cut can leave installed files short or empty under an index that names
// them; such a model no longer matches what its installation recorded and goes.
TEST_F(ModelLibrary, InstalledModelWhoseFilesShrankIsDroppedAtLoad) {
    std::string kept;
    {
        ModelRepository repository(library.string());
        ZipModelSource source(ModelArchive().string(), "assets/m");
        repository.InstallModel(source);
        kept = repository.AddExistingModel(MakeModelFolder(scratch / "added").string(), "added").id;
    }
    EXPECT_EQ(ModelRepository(library.string()).Models().size(), 2U); // intact: both stay
    // The emptied file still exists, so a check for required files would pass. Only the size
    // recorded at installation, 18 bytes for this file, gives the damage away.
    fs::resize_file(library / "m" / "conf" / "mfcc.conf", 0);
    fs::resize_file(scratch / "added" / "conf" / "mfcc.conf", 0); // no record: the acoustic model counts
    ModelRepository reloaded(library.string());
    ASSERT_EQ(reloaded.Models().size(), 1U);
    EXPECT_EQ(reloaded.Models()[0].id, kept);
    // With no record to compare against, an empty final.mdl is what condemns an added folder. The
    // installed model was already dropped, so the library ends up empty.
    fs::resize_file(scratch / "added" / "am" / "final.mdl", 0);
    EXPECT_TRUE(ModelRepository(library.string()).Models().empty());
}

// A process killed while it rewrote the record leaves the record's temporary in
// the model folder; the next start unpacks again and must not seal that file in,
// or the record names a file the stale-temporary cleanup then removes and the
// model is dropped as damaged at every later start.
TEST_F(ModelLibrary, ADeadWritersTemporaryIsNeverSealedIntoAModel) {
    const fs::path zip = ModelArchive();
    {
        ModelRepository repository(library.string());
        ZipModelSource source(zip.string(), "assets/m");
        repository.InstallModel(source);
    }
    // Gives a process id that was real and is now dead. The child leaves through _exit so that it
    // does not run the exit handlers or flush the output buffers it copied from the test program.
    const pid_t dead = fork();
    if (dead == 0) _exit(0);
    ASSERT_GT(dead, 0);
    // The child must be reaped: until then it remains as a zombie and its process id is still in
    // use.
    ASSERT_EQ(waitpid(dead, nullptr, 0), dead);
    // Follows the form of a temporary of the record, with the writer's process id in the name: for
    // process 1234 it is .installed.json.1234-1.tmp.
    const fs::path leftover = library / "m" / (".installed.json." + std::to_string(dead) + "-1.tmp");
    // Moving the record leaves the folder with all its model files and a temporary but no record,
    // as if the writer had died before its rename.
    fs::rename(library / "m" / ".installed.json", leftover);
    // With the index emptied, the entry counted at the end can only come from the second
    // installation.
    WriteText(IndexPath(), R"({"list":[]})");
    {
        ModelRepository repository(library.string());
        ZipModelSource source(zip.string(), "assets/m");
        repository.InstallModel(source);
    }
    EXPECT_FALSE(fs::exists(leftover));
    EXPECT_THAT(ReadText(library / "m" / ".installed.json"), testing::Not(HasSubstr(".tmp")));
    ModelRepository reloaded(library.string());
    ASSERT_EQ(reloaded.Models().size(), 1U) << "the reinstalled model was dropped as damaged";
    EXPECT_EQ(reloaded.Models()[0].path, (library / "m").string());
}

// Eight first starts at once on one library (repositories on threads stand for
// processes): one unpacks and tags the model, the others wait and find it, so the
// index holds one entry and nobody loads a folder while it is being unpacked.
TEST_F(ModelLibrary, FirstStartsAtOnceInstallOnceAndAllFindTheSameModel) {
    const fs::path zip = ModelArchive();
    constexpr int Starts = 8;
    std::vector<std::string> ids(Starts);
    std::vector<char> complete(Starts, 0); // not vector<bool>: its bits share words across threads
    std::vector<std::thread> starts;
    // Each thread writes only its own element of ids and complete, and both are read after the
    // joins, so neither needs a lock. The index i is captured by value because the loop goes on
    // changing it.
    for (int i = 0; i < Starts; ++i)
        starts.emplace_back([&, i] {
            ModelRepository repository(library.string());
            ZipModelSource source(zip.string(), "assets/m");
            // The first function picks out an existing model by its tag, and the last argument is
            // the tag a new model gets. They must agree, or a later start would not recognise the
            // model that the first one installed.
            const auto info = repository.FindOrInstall(
                source, [](const std::string& tag) { return tag == "cmn-1"; }, "cmn-1");
            ids[i] = info.id;
            // Checked inside the thread, right after the call returns and while other starts may
            // still be running. After the joins a half-unpacked folder would already be complete
            // and go unnoticed.
            complete[i] = ModelRepository::HoldsValidModel(info.path) && ReadText(fs::path(info.path) / "am" / "final.mdl") == "model";
        });
    for (auto& start : starts) start.join();
    for (int i = 0; i < Starts; ++i) {
        EXPECT_EQ(ids[i], ids[0]) << "start " << i << " installed a model of its own";
        EXPECT_TRUE(complete[i]) << "start " << i << " found a folder still being unpacked";
    }
    ModelRepository reloaded(library.string());
    ASSERT_EQ(reloaded.Models().size(), 1U);
    EXPECT_EQ(reloaded.Models()[0].tag, "cmn-1");
}

// Two repositories on one library stand for two processes: the lock belongs to the
// open file, so they exclude each other as processes would.
TEST_F(ModelLibrary, ConcurrentInstallsIntoOneLibraryKeepEveryEntry) {
    const fs::path zip = ModelArchive();
    constexpr int PerSide = 4;
    // Runs once on a second thread and once on this one. Each run opens its own repository, so the
    // two share nothing but the files on disk.
    auto installer = [&] {
        ModelRepository repository(library.string());
        ZipModelSource source(zip.string(), "assets/m");
        for (int i = 0; i < PerSide; ++i) {
            const std::string id = repository.InstallModel(source).id;
            // Tagging is a second change to the index after the installation. A side that saved
            // from an outdated copy would lose the other side's entries or tags, which the checks
            // below would show.
            repository.SetTag(id, "tag of " + id);
        }
    };
    std::thread other(installer);
    installer();
    other.join();
    ModelRepository reloaded(library.string());
    // Two sides of four installations make eight entries, all for the one folder m.
    ASSERT_EQ(reloaded.Models().size(), std::size_t(2 * PerSide));
    for (const auto& model : reloaded.Models())
        EXPECT_EQ(model.tag, "tag of " + model.id);
    // Looks at the top level of the library, where the index is written, for temporaries left by
    // either side.
    for (const auto& entry : fs::directory_iterator(library))
        EXPECT_THAT(entry.path().filename().string(), testing::Not(HasSubstr("tmp")));
    EXPECT_EQ(ReadText(library / "m" / "am" / "final.mdl"), "model");
}

struct LayoutCase {
    const char* name;
    std::vector<const char*> files;
    bool valid;
};

// Opens a folder holding just the listed files, and expects either a new entry or a refusal.
class ModelLayouts : public ModelLibrary, public testing::WithParamInterface<LayoutCase> {};

TEST_P(ModelLayouts, OneCompleteSetOfRequiredFilesMakesAModel) {
    const fs::path folder = scratch / "model";
    fs::create_directories(folder);
    for (const char* file : GetParam().files)
        WriteText(folder / file, "x");
    ModelRepository repository(library.string());
    if (GetParam().valid) {
        EXPECT_EQ(repository.AddExistingModel(folder.string(), "m").name, "m");
    } else {
        // The folder exists but is incomplete, which is a different error from a folder that is
        // missing altogether. A refused folder must leave no entry behind.
        EXPECT_EQ(MessageOf<Okavel::FileNotFoundException>(
                      [&] { repository.AddExistingModel(folder.string(), "m"); }),
                  "Model folder " + folder.string() + " lacks required files");
        EXPECT_TRUE(repository.Models().empty());
    }
}

// MixedSets is the subtle case: each of its files belongs to some accepted layout, so a check that
// took the files one by one across layouts would wrongly accept it.
INSTANTIATE_TEST_SUITE_P(Layouts, ModelLayouts,
                         testing::Values(LayoutCase{"Flat", {"final.mdl", "mfcc.conf"}, true},
                                         LayoutCase{"Folders", {"am/final.mdl", "conf/mfcc.conf"}, true},
                                         LayoutCase{"OnlyAcousticModel", {"am/final.mdl"}, false},
                                         LayoutCase{"MixedSets", {"am/final.mdl", "mfcc.conf"}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModelLibrary, MissingFolderRaisesFolderNotFound) {
    ModelRepository repository(library.string());
    const std::string missing = (scratch / "absent").string();
    EXPECT_EQ(
        MessageOf<Okavel::DirectoryNotFoundException>([&] { repository.AddExistingModel(missing, "m"); }),
        "Model folder " + missing + " not found");
}

TEST_F(ModelLibrary, SourceUnpacksOnlyItsFolderAndOverwritesInPlace) {
    const fs::path target = scratch / "target";
    // One file that the archive also holds and one that it does not: the first must be replaced,
    // the second left alone.
    WriteText(target / "am" / "final.mdl", "old");
    WriteText(target / "kept.txt", "mine");
    ZipModelSource(ModelArchive().string(), "assets/m").SaveTo(target.string());
    EXPECT_EQ(ReadText(target / "am" / "final.mdl"), "model");
    EXPECT_EQ(ReadText(target / "conf" / "mfcc.conf"), "--use-energy=false");
    EXPECT_EQ(ReadText(target / "kept.txt"), "mine");
    // The source strips its own folder from the names, so a stray assets/other/x could land as x
    // or as other/x. Both places are checked.
    EXPECT_FALSE(fs::exists(target / "x"));
    EXPECT_FALSE(fs::exists(target / "other"));
    EXPECT_FALSE(fs::exists(target / "readme.txt"));
}

// The folder's name recurring inside it must survive: only the leading one goes.
TEST_F(ModelLibrary, OnlyTheLeadingFolderIsRemovedFromEntryNames) {
    const fs::path zip = scratch / "recurring.zip";
    ZipTestArchive archive(zip.string());
    // Stripping the leading m/ must turn m/m/m/x into m/m/x.
    archive.File("m/am/final.mdl", "model").File("m/conf/mfcc.conf", "conf").File("m/m/m/x", "deep");
    archive.Close();
    ZipModelSource(zip.string(), "m").SaveTo((scratch / "one").string());
    EXPECT_EQ(ReadText(scratch / "one" / "am" / "final.mdl"), "model");
    EXPECT_EQ(ReadText(scratch / "one" / "m" / "m" / "x"), "deep");
    // Removing m/ wherever it occurs would turn m/am/final.mdl into afinal.mdl, because the end of
    // am/ matches too.
    EXPECT_FALSE(fs::exists(scratch / "one" / "afinal.mdl"));
    // The same rule must hold for the direct call, which does not go through a model source.
    Zip::ExtractZipFolder(zip.string(), "m", (scratch / "two").string());
    EXPECT_EQ(ReadText(scratch / "two" / "conf" / "mfcc.conf"), "conf");
}

TEST_F(ModelLibrary, RootSourceTakesEveryFileAndIsNamedAfterTheArchive) {
    // An empty folder name selects the whole archive. Nothing is stripped from the names, and the
    // model is named after the archive file without its extension.
    ZipModelSource source(ModelArchive("base-model.zip").string(), "");
    EXPECT_EQ(source.ModelName(), "base-model");
    source.SaveTo((scratch / "all").string());
    EXPECT_EQ(ReadText(scratch / "all" / "assets" / "m" / "am" / "final.mdl"), "model");
    EXPECT_EQ(ReadText(scratch / "all" / "readme.txt"), "top");
}

struct NameCase {
    const char* entry;
    const char* modelName;
};

class SourceNames : public ModelLibrary, public testing::WithParamInterface<NameCase> {};

TEST_P(SourceNames, ModelNameIsTheLastComponentAsWritten) {
    EXPECT_EQ(ZipModelSource(ModelArchive("pack.zip").string(), GetParam().entry).ModelName(),
              GetParam().modelName);
}

// A name ending in a slash has nothing after its last separator and so gives an empty model name,
// whereas no folder at all falls back to the archive's name, pack.
INSTANTIATE_TEST_SUITE_P(Names, SourceNames,
                         testing::Values(NameCase{"assets/m", "m"}, NameCase{"assets\\m", "m"},
                                         NameCase{"assets/m/", ""}, NameCase{"", "pack"},
                                         NameCase{"m", "m"}));

TEST_F(ModelLibrary, SourceWithTrailingSlashInstallsUnderTheDefaultName) {
    ModelRepository repository(library.string());
    // The slashes at both ends do not stop the folder from being found, but the trailing one
    // leaves the model name empty. The library then uses Model for both the entry and its folder.
    ZipModelSource source(ModelArchive().string(), "/assets/m/");
    EXPECT_EQ(repository.InstallModel(source).name, "Model");
    EXPECT_TRUE(fs::exists(library / "Model" / "am" / "final.mdl"));
}

TEST_F(ModelLibrary, SourceArgumentsAreChecked) {
    // Both checks are made when the source is constructed, before anything is unpacked.
    EXPECT_EQ(MessageOf<Okavel::ArgumentNullException>([] { ZipModelSource("", "m"); }),
              "Zip file path '' is null or empty");
    const std::string missing = (scratch / "missing.zip").string();
    EXPECT_EQ(MessageOf<Okavel::FileNotFoundException>([&] { ZipModelSource(missing, "m"); }),
              "Zip file '" + missing + "' does not exist.");
}

TEST_F(ModelLibrary, DamagedArchiveFailsAndAddsNoEntry) {
    const fs::path zip = scratch / "damaged.zip";
    WriteText(zip, "PK this is not an archive");
    ModelRepository repository(library.string());
    // Constructing the source succeeds, since the file exists; the damage comes out only when the
    // installation reads the archive. No entry may be added unless the unpacking succeeded.
    ZipModelSource source(zip.string(), "assets/m");
    EXPECT_THROW(repository.InstallModel(source), Okavel::IOException);
    EXPECT_TRUE(repository.Models().empty());
    EXPECT_EQ(ReadText(IndexPath()), R"({"list":[]})");
}

// Rewrites the uncompressed size that every entry declares, in its local header and
// in the central directory, as an archive built to mislead would.
void DeclareSize(const fs::path& zip, std::uint32_t size) {
    std::string bytes = ReadText(zip);
    // Each header is given by its signature and the distance from there to its uncompressed size:
    // 22 bytes in a local header and 24 in a central directory entry, as the zip format lays them
    // out.
    const std::pair<std::string, std::size_t> headers[] = {{std::string("PK\x03\x04", 4), 22},
                                                           {std::string("PK\x01\x02", 4), 24}};
    // Writes the size low byte first, so 1000, which is 0x3E8, becomes E8 03 00 00. Headers are
    // found by searching for their signatures, so the contents of an archive passed here must not
    // hold those four bytes themselves.
    for (const auto& [signature, offset] : headers)
        for (auto at = bytes.find(signature); at != std::string::npos; at = bytes.find(signature, at + 4))
            for (int i = 0; i < 4; ++i)
                bytes[at + offset + std::size_t(i)] = char((size >> (8 * i)) & 0xFF);
    // The bytes are replaced in place and the length stays the same, so the offsets stored in the
    // archive still hold.
    WriteText(zip, bytes);
}

// The parameter chooses whether the large entry is stored as it is or deflated.
class LyingEntries : public ModelLibrary, public testing::WithParamInterface<bool> {};

// An entry that inflates to more than it declares is cut off at its declared size,
// whether it is inflated whole or streamed, and the installation fails.
TEST_P(LyingEntries, AreNeverWrittenBeyondTheirDeclaredSize) {
    const bool stored = GetParam();
    const fs::path zip = scratch / "lying.zip";
    // One mebibyte of real content against the 1000 bytes declared further down, so writing past
    // the limit would be plain to see.
    const std::string big(1 << 20, '\0');
    ZipTestArchive archive(zip.string());
    archive.File("m/conf/mfcc.conf", "conf");
    if (stored)
        archive.Stored("m/am/final.mdl", big);
    else
        archive.File("m/am/final.mdl", big);
    archive.Close();
    DeclareSize(zip, 1000);
    ModelRepository repository(library.string());
    ZipModelSource source(zip.string(), "m");
    EXPECT_THROW(repository.InstallModel(source), Okavel::IOException);
    const fs::path written = library / "m" / "am" / "final.mdl";
    // The failure may leave a cut-off file or none at all. Both are accepted, as long as no more
    // than the declared size reached the disk.
    if (fs::exists(written)) {
        EXPECT_LE(fs::file_size(written), 1000U);
    }
    EXPECT_TRUE(repository.Models().empty());
}

INSTANTIATE_TEST_SUITE_P(Methods, LyingEntries, testing::Bool(),
                         [](const auto& info) { return info.param ? "Stored" : "Deflated"; });

TEST_F(ModelLibrary, ArchiveDeclaringMoreThanTheFreeSpaceIsRefusedBeforeWriting) {
    // The value also stays below 0xFFFFFFFF, which in a zip header means that the real size is
    // held in a separate 64-bit field.
    constexpr std::uint32_t Declared = 0xF0000000U; // about 4 GB an entry
    const std::uintmax_t available = fs::space(scratch).available;
    // The division rounds down, so adding two takes the declared total past the free space by more
    // than one entry. With 100 GB free it gives 24 + 2 = 26 entries, which declare about 104.7 GB.
    const zip_uint64_t entries = available / Declared + 2;
    const fs::path zip = scratch / "bomb.zip";
    ZipTestArchive archive(zip.string());
    archive.File("m/am/final.mdl", "model").File("m/conf/mfcc.conf", "conf");
    // Each entry really holds one byte, so the archive stays small however much it declares.
    for (zip_uint64_t i = 0; i < entries; ++i)
        archive.File("m/graph/part" + std::to_string(i), "x");
    archive.Close();
    DeclareSize(zip, Declared);
    ModelRepository repository(library.string());
    ZipModelSource source(zip.string(), "m");
    // Only a fixed part of the message is compared, because the amount of free space differs from
    // run to run.
    EXPECT_THAT(MessageOf<Okavel::IOException>([&] { repository.InstallModel(source); }),
                HasSubstr("are free in"));
    // This is the first entry of the archive, so its absence shows that the sizes were added up
    // before unpacking began.
    EXPECT_FALSE(fs::exists(library / "m" / "am" / "final.mdl"));
}

// With link set, the entry is a symbolic link to a file outside the target instead of a file with
// contents.
struct HostileCase {
    const char* name;
    const char* entry;
    bool link;
};

class HostileEntries : public ModelLibrary, public testing::WithParamInterface<HostileCase> {};

// An archive that would write outside the target is refused whole: nothing of it is
// written anywhere, not even its harmless entries.
TEST_P(HostileEntries, AreRefusedBeforeAnythingIsWritten) {
    const auto& hostile = GetParam();
    const fs::path zip = scratch / "hostile.zip";
    {
        ZipTestArchive archive(zip.string());
        // The harmless entry comes first on purpose: an unpacker that checked names one at a time
        // would have written it before meeting the hostile one.
        archive.File("m/am/final.mdl", "model");
        if (hostile.link)
            archive.Link(hostile.entry, "/etc/passwd");
        else
            archive.File(hostile.entry, "escaped");
        archive.Close();
    }
    // Two levels deep, so that names climbing out of the target still end inside the scratch
    // folder, where the scan below finds them: ../escaped.txt would land in deep, and
    // m/../../../escaped.txt in scratch itself.
    const fs::path target = scratch / "deep" / "target";
    EXPECT_THROW(ZipModelSource(zip.string(), "").SaveTo(target.string()), Okavel::IOException);
    EXPECT_FALSE(fs::exists(target / "m"));
    for (const auto& entry : fs::recursive_directory_iterator(scratch))
        EXPECT_NE(entry.path().filename(), "escaped.txt") << entry.path();
}

// Backslashes and drive letters are refused too, although Linux itself would take them as ordinary
// characters in a file name.
INSTANTIATE_TEST_SUITE_P(Entries, HostileEntries,
                         testing::Values(HostileCase{"ParentFolder", "../escaped.txt", false},
                                         HostileCase{"NestedParent", "m/../../../escaped.txt", false},
                                         HostileCase{"BackslashParent", "..\\escaped.txt", false},
                                         HostileCase{"Absolute", "/tmp/escaped.txt", false},
                                         HostileCase{"DriveLetter", "C:/escaped.txt", false},
                                         HostileCase{"Link", "m/escaped.txt", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModelLibrary, LinkInsideTheTargetIsNotFollowed) {
    const fs::path outside = scratch / "outside";
    fs::create_directories(outside);
    const fs::path target = scratch / "target";
    fs::create_directories(target);
    // The archive's am/final.mdl would pass through this link and land in the outside folder. The
    // unpacking must fail instead, and the outside folder must stay empty.
    fs::create_directory_symlink(outside, target / "am");
    EXPECT_THROW(ZipModelSource(ModelArchive().string(), "assets/m").SaveTo(target.string()),
                 Okavel::IOException);
    EXPECT_TRUE(fs::is_empty(outside));
}

// One input with the result expected from each of the two functions called FixEntryName, which do
// not agree on every input.
struct FixCase {
    const char* input;
    const char* zip;
    const char* source;
};

class EntryNames : public testing::TestWithParam<FixCase> {};

TEST_P(EntryNames, AreNormalisedToOneTrailingSlash) {
    EXPECT_EQ(Zip::FixEntryName(GetParam().input), GetParam().zip);
    EXPECT_EQ(ZipModelSource::FixEntryName(GetParam().input), GetParam().source);
}

// The two differ only for the empty name, which Zip leaves empty and ZipModelSource turns into a
// single slash. Otherwise a leading separator goes, backslashes become slashes and the name ends
// in one slash.
INSTANTIATE_TEST_SUITE_P(Names, EntryNames,
                         testing::Values(FixCase{"", "", "/"}, FixCase{"/", "", ""},
                                         FixCase{"\\assets\\m", "assets/m/", "assets/m/"},
                                         FixCase{"assets/m/", "assets/m/", "assets/m/"},
                                         FixCase{"m", "m/", "m/"}));

TEST_F(ModelLibrary, ZipFolderExtractionNeedsAFolderName) {
    // A lone slash normalises to an empty name, which this call refuses, while a ZipModelSource
    // given an empty name takes the whole archive.
    EXPECT_THROW(Zip::ExtractZipFolder(ModelArchive().string(), "/", (scratch / "t").string()),
                 Okavel::ArgumentException);
    Zip::ExtractZipFolder(ModelArchive().string(), "assets\\m", (scratch / "t").string());
    EXPECT_EQ(ReadText(scratch / "t" / "am" / "final.mdl"), "model");
}

TEST_F(ModelLibrary, EntryLastWriteTimeLooksForTheFolderEntry) {
    const fs::path zip = scratch / "times.zip";
    const std::time_t when = 1700000000; // even, as DOS times are kept in 2-second steps
    {
        ZipTestArchive archive(zip.string());
        archive.Folder("assets/m/", when).File("assets/m/am/final.mdl", "x", when);
        archive.File("assets/n/am/final.mdl", "x", when);
        archive.Close();
    }
    // The time is returned in milliseconds, so 1700000000 seconds must come back as 1700000000000.
    // The value is widened to 64 bits before it is multiplied.
    EXPECT_EQ(Zip::GetEntryLastWriteTime(zip.string(), "assets/m"), std::int64_t(when) * 1000);
    EXPECT_EQ(Zip::GetEntryLastWriteTime(zip.string(), "assets/n"), -1); // no folder entry for it
    // An entry of exactly this name exists, but it is a file, and only folder entries count.
    EXPECT_EQ(Zip::GetEntryLastWriteTime(zip.string(), "assets/m/am/final.mdl"), -1);
}

} // namespace
