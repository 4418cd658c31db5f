// An https:// account server: the app signs in over TLS when the server's
// authority is trusted, and treats an untrusted one as unreachable.
#include "ShellFixture.h"

#include "app/shell/json.h"

#include "tools/accountserver/AccountServer.h"
#include "tools/accountserver/SecretHasher.h"

#include "tests/support/SelfSignedCertificate.h"

namespace ShellTesting {
namespace {

using namespace Okavel::Accounts;

class SecureServer : public ShellFixture {
protected:
    SecureServer() : store(folder / "accounts.sqlite3") {
        Okavel::Testing::SelfSignedCertificate certificate;
        certificate.WriteCertificatePem(folder / "server.pem");
        certificate.WriteKeyPem(folder / "server.key");
        ServerOptions options;
        options.certificateFile = (folder / "server.pem").string();
        options.privateKeyFile = (folder / "server.key").string();
        server = std::make_unique<AccountServer>(store, options);
        EXPECT_GT(server->Start(), 0);
        Account account;
        account.name = "learner";
        EXPECT_TRUE(store.AddAccount(account, SecretHasher::Md5Hex("pw")));
    }
    void Use(const std::string& authorities) {
        ShellSettings settings;
        settings.taiwanServer = settings.mainlandServer = server->BaseAddress();
        settings.certificateAuthorities = authorities;
        ShellSettings::SetCurrent(settings);
    }
    void SignIn() {
        auto* script = Place<json>("Login");
        script->ownaccount = "learner";
        script->owntime = "1767000000";
        script->md5 = SecretHasher::Md5Hex("pw");
        script->Enter();
        RunUntilIdle();
    }

    AccountStore store;
    std::unique_ptr<AccountServer> server;
};

TEST_F(SecureServer, SignsInOverTlsOnlyWithATrustedAuthority) {
    ASSERT_EQ(server->BaseAddress().rfind("https://", 0), 0u);
    Use("");
    SignIn();
    EXPECT_EQ(Events(), std::vector<std::string>{"Network"});
    EXPECT_FALSE(Store().HasKey("SaveAccount"));

    Use((folder / "server.pem").string());
    SignIn();
    EXPECT_EQ(Events(), (std::vector<std::string>{"Network", "Correct"}));
    EXPECT_EQ(Store().GetInt("SaveAccount"), 1);
}

} // namespace
} // namespace ShellTesting
