// The programs as a new user first runs them: --help, no display, mistaken
// options, the app run by name from an installed prefix.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/MissingTool.h"

namespace {

struct Run {
    int exitCode = -1;
    std::string output; // standard output and error together
};

std::filesystem::path BinaryDir() {
    const char* dir = std::getenv("OKAVEL_BINARY_DIR");
    return dir ? dir : ".";
}

// Bounded by `timeout`, so a program that never ends fails the test instead of hanging it.
Run Execute(const std::string& command) {
    Run run;
    std::FILE* pipe = ::popen(("timeout 30 " + command + " 2>&1").c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe))
        run.output += buffer.data();
    int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string Program(const std::string& relative) {
    auto path = BinaryDir() / relative;
    return std::filesystem::exists(path) ? "'" + path.string() + "'" : "";
}

TEST(Programs, EveryProgramAnswersHelpWithItsOptions) {
    for (const char* relative :
         {"app/main/okavel", "app/main/okavel-headless", "tools/accountserver/okavel-accountserver",
          "speech/okavel_voskmodel", "tools/wordmodel/okavel_wordmodel"}) {
        auto program = Program(relative);
        if (program.empty()) {
            ADD_FAILURE() << relative << " was not built";
            continue;
        }
        auto run = Execute(program + " --help");
        EXPECT_EQ(run.exitCode, 0) << relative << "\n" << run.output;
        EXPECT_NE(run.output.find("usage:"), std::string::npos) << relative << "\n" << run.output;
        EXPECT_NE(run.output.find("--help"), std::string::npos) << relative << "\n" << run.output;
    }
}

// The app and the headless runner are made of the app's areas only: the account
// server they talk to and the model generators are separate programs.
TEST(Programs, TheAppProgramsHoldNoToolCode) {
    for (const char* relative : {"app/main/okavel", "app/main/okavel-headless"}) {
        auto program = Program(relative);
        if (program.empty()) {
            ADD_FAILURE() << relative << " was not built";
            continue;
        }
        auto symbols = Execute("nm -C " + program);
        ASSERT_EQ(symbols.exitCode, 0) << symbols.output.substr(0, 500);
        ASSERT_NE(symbols.output.find("Okavel::Engine::"), std::string::npos) << "nm read no symbols";
        for (const char* tool : {"Okavel::Accounts::", "Okavel::VoskModel::", "Okavel::WordModel::", "httplib::"})
            EXPECT_EQ(symbols.output.find(tool), std::string::npos) << relative << " holds " << tool << " code";
    }
}

TEST(Programs, TheAppWithoutADisplaySaysSoInOneLineAndStops) {
    auto program = Program("app/main/okavel");
    if (program.empty()) OKAVEL_SKIP_OR_FAIL_MISSING("the desktop app (okavel) is not built");
    const char* source = std::getenv("OKAVEL_SOURCE_DIR");
    std::string content = (std::filesystem::path(source ? source : ".") / "content" / "samples").string();
    auto run = Execute("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + program + " --content '" +
                       content + "' --scene Sample");
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.exitCode, 124) << "it ran until killed";
    EXPECT_NE(run.output.find("no display"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("--screenshot"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find('\n'), run.output.size() - 1) << "more than one line:\n" << run.output;
}

// Whatever is wrong with a command line is one line that says what, and the
// program stops with a failure; an unknown scene is answered with the names
// there are. Both programs are run from a folder that is not the source tree:
// they find the app's own content wherever they run from.
TEST(Programs, EveryOptionErrorIsOneLineAndAFailure) {
    auto app = Program("app/main/okavel");
    auto runner = Program("app/main/okavel-headless");
    ASSERT_FALSE(runner.empty());
    const char* source = std::getenv("OKAVEL_SOURCE_DIR");
    std::string samples = (std::filesystem::path(source ? source : ".") / "content" / "samples").string();
    auto data = std::filesystem::temp_directory_path() / ("okavel-programs-" + std::to_string(::getpid()));
    std::filesystem::create_directories(data);
    const std::string elsewhere =
        "env -C '" + data.string() + "' -u OKAVEL_CONTENT XDG_DATA_HOME='" + data.string() + "' ";
    const std::string shot = " --screenshot '" + (data / "shot.png").string() + "'";
    const std::string keep = " --frames 1 --data '" + (data / "store").string() + "'";
    struct Case {
        std::string program, args, says;
    } cases[] = {
        {app, "--scene", "okavel: --scene needs a value"},
        {app, "--scene --frames 2" + shot, "okavel: --scene needs a value"},
        {app, "--width wide" + shot, "okavel: --width needs a whole number in range"},
        {app, "--fullscreen", "okavel: unknown option --fullscreen"},
        {app, "--content /nonexistent" + shot, "okavel: --content /nonexistent: there is no such folder"},
        {app, "--scene NoSuchScene" + shot, "the scenes there are: About, AccountDetails, Book,"},
        {runner, "--scene", "okavel-headless: --scene needs a value"},
        {runner, "--frames 5", "okavel-headless: --scene is required"},
        {runner, "--content /nonexistent/okavel-content --scene Sample" + keep,
         "okavel-headless: --content /nonexistent/okavel-content: there is no such folder"},
        {runner, "--content '" + samples + "' --scene NoSuchScene" + keep,
         "there is no scene \"NoSuchScene\""},
        {runner, "--scene NoSuchScene" + keep, "the scenes there are: About, AccountDetails, Book,"},
    };
    for (const auto& k : cases) {
        if (k.program.empty()) continue; // the desktop app is not built
        SCOPED_TRACE(k.program + " " + k.args);
        auto run = Execute(elsewhere + k.program + " " + k.args);
        EXPECT_NE(run.exitCode, 0) << run.output;
        EXPECT_NE(run.exitCode, 124) << "it ran until killed";
        EXPECT_NE(run.output.find(k.says), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find('\n'), run.output.size() - 1) << "more than one line:\n" << run.output;
    }
    // And what works from there: the app's own scenes, by name alone.
    auto home = Execute(elsewhere + runner + " --scene Home" + keep);
    EXPECT_EQ(home.exitCode, 0) << home.output;
    // The practice screen finds the packaged model beside the areas, as in the app.
    auto practice = Execute(elsewhere + runner + " --scene Practice --frames 600 --data '" +
                            (data / "practice").string() + "'");
    EXPECT_EQ(practice.exitCode, 0) << practice.output;
    EXPECT_EQ(practice.output.find("does not exist"), std::string::npos) << practice.output;
    if (!app.empty()) {
        auto picture = Execute(elsewhere + app + " --scene Home" + shot);
        EXPECT_EQ(picture.exitCode, 0) << picture.output;
        EXPECT_TRUE(std::filesystem::exists(data / "shot.png"));
    }
    std::filesystem::remove_all(data);
}

// The recorder screen asks for the camera and the microphone before the tap can
// come; the run ends within its frames whatever the answers, and a recording
// that is under way at the end is finished, not left half-written.
TEST(Programs, TheHeadlessRunnerOnTheRecorderScreenEndsWithinItsFramesAndLeavesNoTemporary) {
    auto program = Program("app/main/okavel-headless");
    ASSERT_FALSE(program.empty());
    const char* source = std::getenv("OKAVEL_SOURCE_DIR");
    std::string content = (std::filesystem::path(source ? source : ".") / "content" / "recorder").string();
    for (const std::string answer : {"", " --refuse-microphone"}) {
        SCOPED_TRACE(answer.empty() ? "permissions given" : "microphone refused");
        auto data =
            std::filesystem::temp_directory_path() /
            ("okavel-programs-recorder-" + std::to_string(::getpid()) + (answer.empty() ? "" : "-refused"));
        auto run = Execute(program + " --content '" + content + "' --scene Recorder --frames 40 --data '" +
                           data.string() + "' --tap Canvas/Record" + answer);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find("ran 40 frames"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("stopping the recording of Recorder"), std::string::npos) << run.output;
        std::vector<std::string> left;
        std::error_code ec;
        for (auto& e : std::filesystem::directory_iterator(data, ec))
            if (e.path().extension() == ".tmp") left.push_back(e.path().filename().string());
        EXPECT_TRUE(left.empty()) << left.front();
        std::filesystem::remove_all(data, ec);
    }
}

// Installed, the app is run by name from the PATH (argv[0] is just "okavel")
// in any folder; it must take the content installed beside it, never the
// source tree it was built from. A content folder with no scenes names itself
// in the app's error.
TEST(Programs, TheAppRunByNameFromAnotherFolderTakesTheContentInstalledBesideIt) {
    auto built = BinaryDir() / "app/main/okavel";
    if (!std::filesystem::exists(built)) OKAVEL_SKIP_OR_FAIL_MISSING("the desktop app (okavel) is not built");
    namespace fs = std::filesystem;
    const fs::path prefix = fs::temp_directory_path() / ("okavel-prefix-" + std::to_string(::getpid()));
    fs::create_directories(prefix / "bin");
    fs::create_directories(prefix / "share/okavel/content");
    fs::create_directories(prefix / "elsewhere");
    std::error_code linked;
    fs::create_hard_link(built, prefix / "bin/okavel", linked);
    if (linked) fs::copy_file(built, prefix / "bin/okavel");
    {
        std::FILE* settings = std::fopen((prefix / "share/okavel/content/okavel.json").c_str(), "w");
        ASSERT_NE(settings, nullptr);
        std::fputs("{}\n", settings);
        std::fclose(settings);
    }
    auto run = Execute("env -C '" + (prefix / "elsewhere").string() +
                       "' -u OKAVEL_CONTENT -u OKAVEL_SETTINGS PATH='" + (prefix / "bin").string() +
                       ":/usr/bin:/bin' XDG_DATA_HOME='" + (prefix / "data").string() +
                       "' okavel --frames 1 --screenshot '" + (prefix / "shot.png").string() + "'");
    fs::remove_all(prefix);
    EXPECT_NE(run.exitCode, 0) << "the installed content has no start screen";
    EXPECT_NE(run.output.find((prefix / "share/okavel/content").string()), std::string::npos) << run.output;
}

// A settings path that names a folder (or a file we may not read) is a warning
// and the defaults, whether it is the file named by OKAVEL_SETTINGS or the
// content's own okavel.json.
TEST(Programs, AnUnreadableSettingsPathIsAWarningAndTheDefaults) {
    auto program = Program("app/main/okavel");
    if (program.empty()) GTEST_SKIP() << "the desktop app is not built";
    namespace fs = std::filesystem;
    const char* source = std::getenv("OKAVEL_SOURCE_DIR");
    const fs::path samples = fs::path(source ? source : ".") / "content" / "samples";
    const fs::path root = fs::temp_directory_path() / ("okavel-unreadable-" + std::to_string(::getpid()));
    fs::create_directories(root);
    fs::copy(samples, root / "content", fs::copy_options::recursive);
    fs::create_directories(root / "content" / "okavel.json");
    fs::create_directories(root / "settings-folder");
    // The content folder the app takes its settings from is the one OKAVEL_CONTENT names.
    const std::string common = " --scene Sample --frames 2 --screenshot '" + (root / "shot.png").string() + "'";
    const std::string data =
        " OKAVEL_CONTENT='" + (root / "content").string() + "' XDG_DATA_HOME='" + (root / "data").string() + "' ";
    auto namedFolder =
        Execute("env OKAVEL_SETTINGS='" + (root / "settings-folder").string() + "'" + data + program + common);
    auto contentFolder = Execute("env -u OKAVEL_SETTINGS XDG_CONFIG_HOME='" + (root / "config").string() + "'" +
                                 data + program + common);
    fs::remove_all(root);
    EXPECT_EQ(namedFolder.exitCode, 0) << namedFolder.output;
    EXPECT_NE(namedFolder.output.find("settings-folder cannot be read (it is a folder); using the default settings"),
              std::string::npos)
        << namedFolder.output;
    EXPECT_EQ(contentFolder.exitCode, 0) << contentFolder.output;
    EXPECT_NE(contentFolder.output.find("okavel.json cannot be read (it is a folder); using the default settings"),
              std::string::npos)
        << contentFolder.output;
}

} // namespace
