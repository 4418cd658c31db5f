// The settings file: what it may change, and what a damaged one leaves.
#include "app/shell/ShellSettings.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

namespace {

// Settings texts are written to a file in the temporary folder, read back through
// ShellSettings::Read and compared with expected values or with a default-constructed
// ShellSettings. The process id in the file's name keeps test processes that run at the same time
// from overwriting each other, and the destructor removes the file after each test. The shipped
// settings are checked outside this fixture, straight from the source tree that OKAVEL_SOURCE_DIR
// names.
class ShellSettingsTest : public ::testing::Test {
protected:
    std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("okavel-settings-" + std::to_string(::getpid()) + ".json");
    // The stream is a temporary that closes at the end of the statement, so the text is on file
    // before a Read that follows. Opening it also empties the file, which lets one test write
    // several texts in turn.
    void Write(const std::string& text) { std::ofstream(file) << text; }
    ~ShellSettingsTest() override { std::filesystem::remove(file); }
};

TEST_F(ShellSettingsTest, ReadsEveryEntryOverTheLocalDefaults) {
    // The unknown entry somethingNew must not keep the known ones from being read.
    Write(R"({"accountServers": {"taiwan": "https://tw.example.com/", "mainland": "https://cn.example.com"},
              "courseCode": "0123456789abc", "webSite": "https://www.example.cn", "certificateAuthorities": "/etc/ca.pem",
              "somethingNew": 1})");
    auto settings = ShellSettings::Read(file);
    EXPECT_EQ(settings.taiwanServer, "https://tw.example.com/");
    EXPECT_EQ(settings.mainlandServer, "https://cn.example.com");
    EXPECT_EQ(settings.courseCode, "0123456789abc");
    EXPECT_EQ(settings.webSite, "https://www.example.cn");
    EXPECT_EQ(settings.certificateAuthorities, "/etc/ca.pem");
    // One server ends in a slash and the other does not; joined with a path that begins with one,
    // both must give exactly one slash between host and path.
    EXPECT_EQ(ShellSettings::Endpoint(settings.taiwanServer, "/api/login"),
              "https://tw.example.com/api/login");
    EXPECT_EQ(ShellSettings::Endpoint(settings.mainlandServer, "/api/login"),
              "https://cn.example.com/api/login");
}

TEST_F(ShellSettingsTest, TheReplySizeLimitIsASettingWithinSaneBounds) {
    EXPECT_EQ(ShellSettings().maxReplyBytes, 64u * 1024);
    struct Case {
        const char* json;
        std::size_t limit;
    } cases[] = {
        {R"({"maxReplyBytes": 131072})", 131072},  {R"({"maxReplyBytes": 10})", 64 * 1024},
        {R"({"maxReplyBytes": -1})", 64 * 1024},   {R"({"maxReplyBytes": "lots"})", 64 * 1024},
        {R"({"maxReplyBytes": 1e12})", 64 * 1024},
    };
    // 131072 is taken as it stands. The values 10, -1, 1e12 and a string all give 65536, so a
    // value out of bounds falls back to the default and is not moved to the nearest bound.
    for (const auto& c : cases) {
        Write(c.json);
        EXPECT_EQ(ShellSettings::Read(file).maxReplyBytes, c.limit) << c.json;
    }
}

TEST_F(ShellSettingsTest, ABadEntryKeepsItsDefaultAndSaysSo) {
    const ShellSettings defaults;
    EXPECT_EQ(defaults.taiwanServer, "http://127.0.0.1:8080");
    EXPECT_EQ(defaults.mainlandServer, "http://127.0.0.1:8080");
    EXPECT_EQ(defaults.courseCode.size(), 13u);
    struct Case {
        const char* text;
        const char* warning;
    } cases[] = {
        {R"({"courseCode": "0123456789ABC"})", "courseCode"},
        {R"({"courseCode": "0123456789ab"})", "courseCode"},
        {R"({"courseCode": 1234567890123})", "courseCode"},
        {R"({"accountServers": {"taiwan": "ftp://tw.example.com"}})", "taiwan"},
        {R"({"accountServers": {"mainland": "file:///etc/passwd"}})", "mainland"},
        {R"x({"webSite": "javascript:alert(1)"})x", "webSite"},
        {R"({"accountServers": )", "not a JSON object"},
        {R"([1, 2])", "not a JSON object"},
    };
    // The course codes fail by capital letters, by having twelve characters where the default has
    // thirteen, and by being a number.
    for (const auto& c : cases) {
        // A new log for each text, so that a warning about an earlier one cannot satisfy the
        // check.
        Okavel::MemoryLogSink log;
        Write(c.text);
        auto settings = ShellSettings::Read(file);
        EXPECT_EQ(settings.taiwanServer, defaults.taiwanServer) << c.text;
        EXPECT_EQ(settings.mainlandServer, defaults.mainlandServer) << c.text;
        EXPECT_EQ(settings.courseCode, defaults.courseCode) << c.text;
        EXPECT_EQ(settings.webSite, defaults.webSite) << c.text;
        EXPECT_TRUE(log.Contains(Okavel::LogLevel::Warning, c.warning)) << c.text << ": " << log.All();
    }
    // A missing file reads as the defaults. The destructor then removes a file that is already
    // gone, which std::filesystem::remove reports by returning false, not by throwing.
    std::filesystem::remove(file);
    EXPECT_EQ(ShellSettings::Read(file).courseCode, defaults.courseCode);
}

TEST(ShippedSettingsTest, TheRepositorysFilePointsAtTheLocalServer) {
    const char* source = std::getenv("OKAVEL_SOURCE_DIR");
    if (!source) GTEST_SKIP() << "run under CTest";
    Okavel::MemoryLogSink log;
    auto settings = ShellSettings::Read(std::filesystem::path(source) / "content" / "okavel.json");
    EXPECT_FALSE(log.Contains(Okavel::LogLevel::Warning, "")) << log.All();
    const ShellSettings defaults;
    EXPECT_EQ(settings.taiwanServer, defaults.taiwanServer);
    EXPECT_EQ(settings.mainlandServer, defaults.mainlandServer);
    EXPECT_EQ(settings.courseCode, defaults.courseCode);
}

} // namespace
