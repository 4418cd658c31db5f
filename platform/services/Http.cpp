#include "platform/services/Http.h"

#include "platform/core/Log.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>
#include <string_view>

namespace Okavel {

namespace {

void InitialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct BodySink {
    HttpReply* reply;
    std::size_t limit; // 0: none
    bool overflowed = false;
};

// Runs inside libcurl's C code, so nothing may be thrown from here: returning a
// short count aborts the transfer instead.
std::size_t AppendBody(char* data, std::size_t size, std::size_t count, void* sinkPointer) noexcept {
    auto* sink = static_cast<BodySink*>(sinkPointer);
    const std::size_t bytes = size * count;
    if (sink->limit != 0 && sink->reply->text.size() + bytes > sink->limit) {
        sink->overflowed = true;
        return 0;
    }
    try {
        sink->reply->text.append(data, bytes);
    } catch (...) {
        sink->overflowed = true;
        return 0;
    }
    return bytes;
}

// Keeps the last status line ("HTTP/1.1 500 Internal Server Error"), which after
// redirects is the one of the final response.
std::size_t KeepStatusLine(char* data, std::size_t size, std::size_t count, void* statusLine) noexcept {
    std::string_view line(data, size * count);
    if (line.rfind("HTTP/", 0) != 0) return size * count;
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.remove_suffix(1);
    // A status line longer than any real one is not worth keeping.
    if (line.size() > 256) line = line.substr(0, 256);
    try {
        static_cast<std::string*>(statusLine)->assign(line);
    } catch (...) {
        return 0;
    }
    return size * count;
}

// The address without query or fragment: enough to tell which request failed
// without writing anything that might be a credential to the log.
std::string AddressForLog(const std::string& url) {
    return url.substr(0, url.find_first_of("?#"));
}

std::string Escape(const std::string& text) {
    std::unique_ptr<char, decltype(&curl_free)> escaped(
        curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size())), curl_free);
    return escaped ? std::string(escaped.get()) : std::string();
}

} // namespace

std::string Http::EncodeForm(const FormFields& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        if (!body.empty()) body += '&';
        body += Escape(name) + '=' + Escape(value);
    }
    return body;
}

TaskPool& Http::Pool() {
    // Its own workers, so slow servers never hold up model installation and other
    // background work on the shared pool.
    static TaskPool pool(4);
    return pool;
}

Task<HttpReply> Http::PostForm(std::string url, FormFields fields, HttpOptions options) {
    return Pool().Run([url = std::move(url), fields = std::move(fields), options = std::move(options)] {
        return PostFormBlocking(url, fields, options);
    });
}

HttpReply Http::PostFormBlocking(const std::string& url, const FormFields& fields,
                                 const HttpOptions& options) {
    InitialiseCurlOnce();
    HttpReply reply;
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) {
        reply.error = "The HTTP client could not be created";
        Log::Error(reply.error);
        return reply;
    }
    const std::string body = EncodeForm(fields);
    std::string statusLine;
    char errorText[CURL_ERROR_SIZE] = {};
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, options.maxRedirects > 0 ? 1L : 0L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, options.maxRedirects);
    curl_easy_setopt(c, CURLOPT_POST, 1L);
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(options.timeout.count()));
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeout.count()));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, options.verifyPeer ? 1L : 0L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, options.verifyPeer ? 2L : 0L);
    if (!options.caFile.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, options.caFile.c_str());
    // Workers must never get signals from name resolution time-outs.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, AppendBody);
    BodySink sink{&reply, options.maxReplyBytes};
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
    if (options.maxReplyBytes != 0)
        curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxReplyBytes));
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, KeepStatusLine);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &statusLine);

    const CURLcode code = curl_easy_perform(c);
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &reply.status);
    if (code != CURLE_OK) {
        reply.ok = false;
        reply.result = HttpReply::Result::ConnectionError;
        reply.error = sink.overflowed || code == CURLE_FILESIZE_EXCEEDED
                          ? fmt::format("the reply is larger than {} bytes", options.maxReplyBytes)
                          : (errorText[0] ? errorText : curl_easy_strerror(code));
        std::string().swap(reply.text);
        Log::Warning(fmt::format("HTTP post to {} failed: {}", AddressForLog(url), reply.error));
        return reply;
    }
    reply.ok = true;
    if (reply.status >= 400) {
        reply.result = HttpReply::Result::ProtocolError;
        reply.error = statusLine.empty() ? fmt::format("HTTP status {}", reply.status) : statusLine;
        Log::Warning(fmt::format("HTTP post to {} answered {}", AddressForLog(url), reply.error));
        return reply;
    }
    reply.result = HttpReply::Result::Success;
    return reply;
}

} // namespace Okavel
