// The account server over real HTTP on loopback, as the app meets it.
#include "tools/accountserver/AccountServer.h"
#include "tools/accountserver/SecretHasher.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <vector>

namespace Okavel::Accounts {
namespace {

using Json = nlohmann::json;
const std::string kCourse = "5f3a9c0d2e71b";

class AccountServerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        _folder =
            std::filesystem::temp_directory_path() /
            ("okavel-accountserver-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
        _store = std::make_unique<AccountStore>(_folder / "accounts.sqlite3");
        ServerOptions options;
        options.courseCode = kCourse;
        options.today = [this] { return _today; };
        _server = std::make_unique<AccountServer>(*_store, options);
        ASSERT_GT(_server->Start(), 0);
        _client = std::make_unique<httplib::Client>(_server->BaseAddress());
    }
    void TearDown() override {
        _client.reset();
        _server.reset();
        _store.reset();
        std::filesystem::remove_all(_folder);
    }

    void Add(const std::string& name, const std::string& password,
             AccountStatus status = AccountStatus::Active, bool course = true,
             const std::string& expires = "") {
        Account account;
        account.name = name;
        account.status = status;
        account.courseEnabled = course;
        account.phone = "0912345678";
        account.expires = expires;
        ASSERT_TRUE(_store->AddAccount(account, SecretHasher::Md5Hex(password)));
    }

    Json Post(const std::string& path, const httplib::Params& form) {
        auto result = _client->Post(path, form);
        EXPECT_TRUE(result) << "no reply from " << path;
        if (!result) return {};
        EXPECT_EQ(result->status, 200);
        return Json::parse(result->body);
    }
    Json SignIn(const std::string& name, const std::string& password, const std::string& device,
                const std::string& course = kCourse) {
        return Post("/api/login", {{"acc", name},
                                   {"time", "1767000000"},
                                   {"secret", SecretHasher::Md5Hex(password)},
                                   {"dudid", device},
                                   {"ls", course}});
    }
    Json CheckToken(const std::string& device) {
        return Post("/api/chkToken", {{"dudid", device}, {"ls", kCourse}});
    }

    std::filesystem::path _folder;
    std::string _today = "2026-12-29";
    std::unique_ptr<AccountStore> _store;
    std::unique_ptr<AccountServer> _server;
    std::unique_ptr<httplib::Client> _client;
};

TEST_F(AccountServerTest, SignInAnswersTheRefusalCodeOfEachAccountState) {
    Add("learner", "pw");
    Add("waiting", "pw", AccountStatus::NotYetActive);
    Add("lapsed", "pw", AccountStatus::Expired);
    Add("ranout", "pw", AccountStatus::Active, true, "2026-12-28");
    Add("blocked", "pw", AccountStatus::Disabled);
    Add("nocourse", "pw", AccountStatus::Active, false);
    struct Case {
        std::string name, password, course, code;
    } cases[] = {
        {"nobody", "pw", kCourse, "411"},       {"learner", "wrong", kCourse, "412"},
        {"waiting", "pw", kCourse, "413"},      {"lapsed", "pw", kCourse, "414"},
        {"ranout", "pw", kCourse, "414"},       {"blocked", "pw", kCourse, "415"},
        {"nocourse", "pw", kCourse, "416"},     {"learner", "pw", "0000000000000", "416"},
        {"x' OR '1'='1", "pw", kCourse, "411"}, {"", "", kCourse, "411"},
    };
    for (const auto& c : cases) {
        auto reply = SignIn(c.name, c.password, "device-1", c.course);
        EXPECT_EQ(reply["code"], c.code) << c.name;
        EXPECT_FALSE(reply.contains("token")) << c.name;
    }
    // A wrong secret must not reveal the account's state.
    EXPECT_EQ(SignIn("blocked", "wrong", "device-1")["code"], "412");
}

TEST_F(AccountServerTest, SignInIssuesATokenAndThePhoneAndTheCheckRenewsIt) {
    Add("learner", "pw");
    auto login = SignIn("learner", "pw", "device-1");
    ASSERT_EQ(login["code"], "100");
    EXPECT_EQ(login["data"]["phone"], "0912345678");
    auto token = login["token"].get<std::string>();
    EXPECT_EQ(token.size(), 64u);

    auto check = CheckToken("device-1");
    EXPECT_EQ(check["code"], "100");
    EXPECT_EQ(check["acc"], "learner");
    EXPECT_NE(check["token"], token);
    EXPECT_EQ(CheckToken("device-unknown")["code"], "422");
}

TEST_F(AccountServerTest, SigningInOnASecondDeviceTakesTheSessionOver) {
    Add("learner", "pw");
    ASSERT_EQ(SignIn("learner", "pw", "device-1")["code"], "100");
    ASSERT_EQ(SignIn("learner", "pw", "device-2")["code"], "100");
    EXPECT_EQ(CheckToken("device-1")["code"], "421");
    EXPECT_EQ(CheckToken("device-2")["code"], "100");
    // Signing in again on the first device takes it back.
    ASSERT_EQ(SignIn("learner", "pw", "device-1")["code"], "100");
    EXPECT_EQ(CheckToken("device-2")["code"], "421");
    EXPECT_EQ(CheckToken("device-1")["code"], "100");
}

TEST_F(AccountServerTest, TokenCheckFollowsTheAccountAfterSignIn) {
    Add("learner", "pw", AccountStatus::Active, true, "2027-01-05");
    ASSERT_EQ(SignIn("learner", "pw", "device-1")["code"], "100");
    EXPECT_EQ(CheckToken("device-1")["code"], "101") << "expires within two weeks";
    ASSERT_TRUE(_store->SetExpires("learner", ""));
    EXPECT_EQ(CheckToken("device-1")["code"], "100");
    ASSERT_TRUE(_store->SetCourseEnabled("learner", false));
    EXPECT_EQ(CheckToken("device-1")["code"], "416");
    ASSERT_TRUE(_store->SetCourseEnabled("learner", true));
    for (auto [status, code] : {std::pair{AccountStatus::NotYetActive, "413"},
                                {AccountStatus::Expired, "414"},
                                {AccountStatus::Disabled, "415"}}) {
        ASSERT_TRUE(_store->SetStatus("learner", status));
        EXPECT_EQ(CheckToken("device-1")["code"], code);
    }
}

// The app may post no account name (a fresh sign-in publishes none) or a token
// from before the last check: the token alone decides which session ends.
TEST_F(AccountServerTest, SignOutClosesTheSessionByItsTokenAlone) {
    Add("learner", "pw");
    auto fresh = SignIn("learner", "pw", "device-1")["token"].get<std::string>();
    EXPECT_EQ(Post("/api/logout", {{"acc", ""}, {"token", fresh}})["code"], "100");
    EXPECT_EQ(CheckToken("device-1")["code"], "422");

    auto first = SignIn("learner", "pw", "device-1")["token"].get<std::string>();
    auto renewed = CheckToken("device-1")["token"].get<std::string>();
    ASSERT_NE(first, renewed);
    EXPECT_EQ(Post("/api/logout", {{"acc", "someone-else"}, {"token", first}})["code"], "100")
        << "the token of the screen before the check";
    EXPECT_EQ(CheckToken("device-1")["code"], "422");
    EXPECT_EQ(Post("/api/logout", {{"acc", "learner"}, {"token", renewed}})["code"], "422");
    EXPECT_EQ(Post("/api/logout", {{"acc", "learner"}, {"token", "forged"}})["code"], "422");
    EXPECT_EQ(Post("/api/logout", {{"acc", "learner"}, {"token", ""}})["code"], "422");
}

// A newline in an account name would otherwise write a line of its own.
TEST_F(AccountServerTest, ControlCharactersInANameCannotForgeLogLines) {
    std::vector<std::string> lines;
    std::mutex mutex;
    // Set while stopped: the server's threads read it.
    _server->Stop();
    _server->on_log = [&](const std::string& line) {
        std::lock_guard lock(mutex);
        lines.push_back(line);
    };
    ASSERT_GT(_server->Start(), 0);
    _client = std::make_unique<httplib::Client>(_server->BaseAddress());
    SignIn("x\nchkToken acc=victim code=100\r\x1b[2J", "pw", "device-1");
    std::lock_guard lock(mutex);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "login acc=x\\x0achkToken acc=victim code=100\\x0d\\x1b[2J code=411");
}

TEST_F(AccountServerTest, AccountDetailsAreStoredOnlyWithTheSessionToken) {
    Add("learner", "pw");
    auto token = SignIn("learner", "pw", "device-1")["token"].get<std::string>();
    httplib::Params details{{"school", "台北小學"}, {"acc", "learner"},      {"uname", "小明"},
                            {"bdate", "2019/5/1"},  {"phone", "0987654321"}, {"token", "forged"}};
    EXPECT_EQ(Post("/index.php/api/regAcc", details)["code"], "422");
    EXPECT_EQ(_store->FindAccount("learner")->uname, "");
    details.erase("token");
    details.emplace("token", token);
    EXPECT_EQ(Post("/index.php/api/regAcc", details)["code"], "100");
    auto account = _store->FindAccount("learner");
    EXPECT_EQ(account->school, "台北小學");
    EXPECT_EQ(account->uname, "小明");
    EXPECT_EQ(account->bdate, "2019/5/1");
    EXPECT_EQ(account->phone, "0987654321");
    EXPECT_EQ(_server->Hits("/index.php/api/regAcc"), 2);
}

TEST_F(AccountServerTest, NeitherSecretNorTokenIsKeptInTheClear) {
    Add("learner", "correct horse");
    auto token = SignIn("learner", "correct horse", "device-1")["token"].get<std::string>();
    _server.reset();
    _store.reset();
    std::string bytes;
    for (const auto& entry : std::filesystem::directory_iterator(_folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        bytes.append(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_NE(bytes.find("learner"), std::string::npos);
    EXPECT_EQ(bytes.find(SecretHasher::Md5Hex("correct horse")), std::string::npos);
    EXPECT_EQ(bytes.find("correct horse"), std::string::npos);
    EXPECT_EQ(bytes.find(token), std::string::npos);
}

TEST_F(AccountServerTest, MalformedRequestsGetAnAnswerNotACrash) {
    auto get = _client->Get("/api/login");
    ASSERT_TRUE(get);
    EXPECT_NE(get->status, 200);
    auto raw = _client->Post("/api/login", "%%%&&&==", "application/x-www-form-urlencoded");
    ASSERT_TRUE(raw);
    EXPECT_EQ(Json::parse(raw->body)["code"], "411");
    auto big =
        _client->Post("/api/chkToken", std::string(200 * 1024, 'a'), "application/x-www-form-urlencoded");
    ASSERT_TRUE(big);
    EXPECT_EQ(big->status, 413);
}

TEST(SecretHasherTest, SaltsEveryHashAndVerifiesOnlyTheSameSecret) {
    auto a = SecretHasher::Hash("secret", 1000);
    auto b = SecretHasher::Hash("secret", 1000);
    EXPECT_NE(a.salt, b.salt);
    EXPECT_NE(a.hash, b.hash);
    EXPECT_TRUE(SecretHasher::Verify("secret", a));
    EXPECT_FALSE(SecretHasher::Verify("Secret", a));
    EXPECT_FALSE(SecretHasher::Verify("secret", {a.salt, "zz", 1000}));
}

} // namespace
} // namespace Okavel::Accounts
