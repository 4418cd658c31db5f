#pragma once
// Form posts over HTTP and HTTPS. The request runs on a worker of the HTTP pool;
// the caller's routine polls the task once per frame, so the main thread never
// waits on the network.
#include "platform/core/Task.h"
#include "platform/services/HttpOptions.h"
#include "platform/services/HttpReply.h"

#include <string>
#include <utility>
#include <vector>

namespace Okavel {

class Http {
  public:
    using FormFields = std::vector<std::pair<std::string, std::string>>;

    // Posts the fields as application/x-www-form-urlencoded, in the given order.
    static Task<HttpReply> PostForm(std::string url, FormFields fields, HttpOptions options = {});
    // The same request on the caller's thread, for tools and tests.
    static HttpReply PostFormBlocking(const std::string& url, const FormFields& fields,
                                      const HttpOptions& options = {});
    // "name=value&..." with every byte but A-Z a-z 0-9 - . _ ~ percent-encoded.
    static std::string EncodeForm(const FormFields& fields);

    static TaskPool& Pool();
};

} // namespace Okavel
