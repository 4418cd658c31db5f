// HTTPS against a loopback server whose certificate the test makes: refused by
// default because no trusted authority signed it, accepted once it is the CA.
#include "platform/services/Http.h"

#include "LoopbackServer.h"
#include "tests/support/SelfSignedCertificate.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace Okavel {
namespace {

using Testing::SelfSignedCertificate;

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
    certificate.WriteCertificatePem(options.caFile);
    const HttpReply trusted = Http::PostFormBlocking(url, {{"dudid", "abc"}}, options);
    EXPECT_EQ(trusted.result, HttpReply::Result::Success) << trusted.error;
    EXPECT_EQ(trusted.text, "{\"code\":\"100\",\"acc\":\"abc\"}");
}

} // namespace
} // namespace Okavel
