#include "tools/accountserver/AdminCommand.h"

#include "tools/accountserver/AccountStore.h"
#include "tools/accountserver/SecretHasher.h"

#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sstream>

namespace Okavel::Accounts {
namespace {

class AdminCommandTest : public ::testing::Test {
  protected:
    // A folder of its own per run: two builds' test runs at once must not share one.
    void SetUp() override { _folder = _temporary.Path(); }

    int Run(std::vector<std::string> arguments, const std::string& input = "") {
        arguments.push_back("--data");
        arguments.push_back(_folder.string());
        std::istringstream in(input);
        _out.str("");
        _err.str("");
        return AdminCommand::Run(arguments, in, _out, _err);
    }

    Testing::TemporaryFolder _temporary{"okavel-admin"};
    std::filesystem::path _folder;
    std::ostringstream _out, _err;
};

TEST_F(AdminCommandTest, AddsListsAndChangesAccounts) {
    ASSERT_EQ(Run({"add", "demo", "--password-stdin", "--phone", "0900000000"}, "okavel-demo\n"), 0)
        << _err.str();
    EXPECT_EQ(Run({"add", "demo", "--password", "again"}), 1);
    ASSERT_EQ(Run({"add", "later", "--password", "pw", "--status", "not-yet-active", "--course", "off",
                   "--expires", "2027-06-30"}),
              0)
        << _err.str();
    ASSERT_EQ(Run({"list"}), 0);
    EXPECT_EQ(_out.str(), "demo\tactive\tcourse=on\texpires=never\tphone=0900000000\n"
                          "later\tnot-yet-active\tcourse=off\texpires=2027-06-30\tphone=\n");

    EXPECT_EQ(Run({"disable", "demo"}), 0);
    EXPECT_EQ(Run({"set-course", "later", "on"}), 0);
    EXPECT_EQ(Run({"set-status", "later", "expired"}), 0);
    EXPECT_EQ(Run({"set-expiry", "later", "never"}), 0);
    ASSERT_EQ(Run({"list"}), 0);
    EXPECT_EQ(_out.str(), "demo\tdisabled\tcourse=on\texpires=never\tphone=0900000000\n"
                          "later\texpired\tcourse=on\texpires=never\tphone=\n");

    AccountStore store(AdminCommand::DatabaseIn(_folder));
    EXPECT_TRUE(store.CheckSecret("demo", SecretHasher::Md5Hex("okavel-demo")));
    EXPECT_FALSE(store.CheckSecret("demo", "okavel-demo"));
}

TEST_F(AdminCommandTest, RefusesBadInputWithoutChangingAnything) {
    ASSERT_EQ(Run({"add", "demo", "--password", "pw"}), 0);
    struct Case {
        std::vector<std::string> arguments;
        int exitCode;
    } cases[] = {
        {{"add", "x"}, 2},
        {{"add", "x", "--password", "pw", "--status", "asleep"}, 2},
        {{"add", "x", "--password", "pw", "--expires", "2027-02-30"}, 2},
        {{"set-status", "demo", "asleep"}, 2},
        {{"set-course", "demo", "maybe"}, 2},
        {{"set-expiry", "demo", "tomorrow"}, 2},
        {{"disable", "nobody"}, 1},
        {{"set-status", "nobody", "active"}, 1},
        {{"frobnicate", "demo"}, 2},
        {{"add", "x", "--password"}, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Run(c.arguments), c.exitCode) << c.arguments[0];
    ASSERT_EQ(Run({"list"}), 0);
    EXPECT_EQ(_out.str(), "demo\tactive\tcourse=on\texpires=never\tphone=\n");
}

} // namespace
} // namespace Okavel::Accounts
