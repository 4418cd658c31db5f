// HTTPS against a loopback server whose certificate the test makes: refused by
// default because no trusted authority signed it, accepted once it is the CA.
#include "platform/services/Http.h"

#include "LoopbackServer.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <memory>

namespace Okavel {
namespace {

struct SelfSignedCertificate {
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key{EVP_EC_gen("P-256"), EVP_PKEY_free};
    std::unique_ptr<X509, decltype(&X509_free)> certificate{X509_new(), X509_free};

    SelfSignedCertificate() {
        X509* c = certificate.get();
        X509_set_version(c, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(c), 1);
        X509_gmtime_adj(X509_getm_notBefore(c), -60);
        X509_gmtime_adj(X509_getm_notAfter(c), 3600);
        X509_set_pubkey(c, key.get());
        X509_NAME* name = X509_get_subject_name(c);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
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
    }

    void WritePem(const std::filesystem::path& file) const {
        FILE* out = std::fopen(file.c_str(), "w");
        PEM_write_X509(out, certificate.get());
        std::fclose(out);
    }
};

TEST(HttpsTest, VerifiesThePeerAndTrustsAConfiguredAuthority) {
    SelfSignedCertificate certificate;
    ASSERT_TRUE(certificate.key && certificate.certificate);
    Testing::LoopbackServer<httplib::SSLServer> loopback(certificate.certificate.get(),
                                                         certificate.key.get());
    ASSERT_TRUE(loopback.server.is_valid());
    loopback.server.Post("/api/chkToken", [](const httplib::Request& request, httplib::Response& response) {
        response.set_content("{\"code\":\"100\",\"acc\":\"" + request.get_param_value("dudid") + "\"}",
                             "application/json");
    });
    loopback.Start();
    const std::string url = loopback.Url("https", "/api/chkToken");

    const HttpReply untrusted = Http::PostFormBlocking(url, {{"dudid", "abc"}});
    EXPECT_EQ(untrusted.result, HttpReply::Result::ConnectionError);
    EXPECT_EQ(untrusted.text, "");
    EXPECT_FALSE(untrusted.error.empty());

    Testing::TemporaryFolder folder;
    HttpOptions options;
    options.caFile = folder.Path() / "authority.pem";
    certificate.WritePem(options.caFile);
    const HttpReply trusted = Http::PostFormBlocking(url, {{"dudid", "abc"}}, options);
    EXPECT_EQ(trusted.result, HttpReply::Result::Success) << trusted.error;
    EXPECT_EQ(trusted.text, "{\"code\":\"100\",\"acc\":\"abc\"}");
}

} // namespace
} // namespace Okavel
