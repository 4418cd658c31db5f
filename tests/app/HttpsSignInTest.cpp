// An https:// account server: the app signs in over TLS when the server's
// authority is trusted, and treats an untrusted one as unreachable.
#include "ShellFixture.h"

#include "app/shell/json.h"

#include "tools/accountserver/AccountServer.h"
#include "tools/accountserver/SecretHasher.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <cstdio>

namespace ShellTesting {
namespace {

using namespace Okavel::Accounts;

// A certificate for 127.0.0.1 that is its own authority.
void WriteSelfSignedCertificate(const std::filesystem::path& certificateFile,
                                const std::filesystem::path& keyFile) {
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    std::unique_ptr<X509, decltype(&X509_free)> certificate(X509_new(), X509_free);
    X509* c = certificate.get();
    X509_set_version(c, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(c), 1);
    X509_gmtime_adj(X509_getm_notBefore(c), -60);
    X509_gmtime_adj(X509_getm_notAfter(c), 3600);
    X509_set_pubkey(c, key.get());
    X509_NAME* name = X509_get_subject_name(c);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                               -1, -1, 0);
    X509_set_issuer_name(c, name);
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, c, c, nullptr, nullptr, 0);
    for (auto [id, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"},
                             std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
        X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, id, value);
        X509_add_ext(c, extension, -1);
        X509_EXTENSION_free(extension);
    }
    X509_sign(c, key.get(), EVP_sha256());
    FILE* out = std::fopen(certificateFile.c_str(), "w");
    PEM_write_X509(out, c);
    std::fclose(out);
    out = std::fopen(keyFile.c_str(), "w");
    PEM_write_PrivateKey(out, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(out);
}

class SecureServer : public ShellFixture {
protected:
    SecureServer() : store(folder / "accounts.sqlite3") {
        WriteSelfSignedCertificate(folder / "server.pem", folder / "server.key");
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
