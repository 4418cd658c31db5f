#include "platform/services/Http.h"

#include "AwaitTask.h"
#include "LoopbackServer.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

namespace Okavel {
namespace {

using namespace std::chrono_literals;
using Testing::AwaitTask;

class HttpTest : public ::testing::Test {
  protected:
    void SetUp() override {
        loopback.server.Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(request.get_header_value("Content-Type") + "\n" + request.body,
                                 "text/plain");
        });
        loopback.server.Post("/fields", [](const httplib::Request& request, httplib::Response& response) {
            std::string decoded;
            for (const auto& name : {"acc", "secret", "note"})
                decoded += request.get_param_value(name) + "|";
            response.set_content(decoded, "text/plain");
        });
        loopback.server.Post("/broken", [](const httplib::Request&, httplib::Response& response) {
            response.status = 500;
            response.set_content("{\"code\":\"500\"}", "application/json");
        });
        loopback.server.Post("/slow", [this](const httplib::Request&, httplib::Response& response) {
            std::unique_lock lock(mutex);
            released.wait_for(lock, 5s, [this] { return release; });
            response.set_content("late", "text/plain");
        });
        loopback.server.Post("/together", [this](const httplib::Request& request,
                                                 httplib::Response& response) {
            // Answers only once `expectedTogether` requests are in the server at the
            // same time, so requests run one after another would never all pass.
            std::unique_lock lock(mutex);
            ++arrived;
            released.notify_all();
            const bool met = released.wait_for(lock, 5s, [this] { return arrived >= expectedTogether; });
            response.set_content((met ? "together:" : "alone:") + request.get_param_value("n"), "text/plain");
        });
        loopback.Start();
    }
    void TearDown() override {
        {
            std::lock_guard lock(mutex);
            release = true;
        }
        released.notify_all();
        loopback.Stop();
    }

    Testing::LoopbackServer<> loopback;
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
    int arrived = 0;
    int expectedTogether = 0;
};

TEST(HttpFormEncodingTest, EscapesEverythingButUnreservedCharactersInOrder) {
    struct Case {
        Http::FormFields fields;
        std::string encoded;
    };
    const Case cases[] = {
        {{{"acc", "帳號"}, {"time", "1735000000"}}, "acc=%E5%B8%B3%E8%99%9F&time=1735000000"},
        {{{"secret", "a&b=c+d e"}}, "secret=a%26b%3Dc%2Bd%20e"},
        {{{"z", "1"}, {"a", "2"}}, "z=1&a=2"},
        {{{"acc", ""}, {"ls", "-._~"}}, "acc=&ls=-._~"},
        {{{"k&=", "%"}}, "k%26%3D=%25"},
        {{}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Http::EncodeForm(c.fields), c.encoded);
}

TEST_F(HttpTest, PostsFieldsFormEncodedInTheGivenOrder) {
    auto task = Http::PostForm(loopback.Url("http", "/echo"),
                               {{"acc", "王小明"}, {"time", "1735"}, {"secret", "&=+ ?"}, {"dudid", ""}});
    ASSERT_TRUE(AwaitTask(task));
    const HttpReply reply = task.Get();
    EXPECT_EQ(reply.result, HttpReply::Result::Success);
    EXPECT_TRUE(reply.ok);
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.error, "");
    EXPECT_EQ(reply.text, "application/x-www-form-urlencoded\n"
                          "acc=%E7%8E%8B%E5%B0%8F%E6%98%8E&time=1735&secret=%26%3D%2B%20%3F&dudid=");
}

TEST_F(HttpTest, ServerDecodesTheOriginalValues) {
    const HttpReply reply = Http::PostFormBlocking(
        loopback.Url("http", "/fields"), {{"acc", "帳號 甲"}, {"secret", "p&ss=w+rd%"}, {"note", "一\n二"}});
    EXPECT_EQ(reply.text, "帳號 甲|p&ss=w+rd%|一\n二|");
}

TEST_F(HttpTest, ErrorStatusIsProtocolErrorWithTheBodyKept) {
    auto task = Http::PostForm(loopback.Url("http", "/broken"), {{"token", "t0ps3cret"}});
    ASSERT_TRUE(AwaitTask(task));
    const HttpReply reply = task.Get();
    EXPECT_EQ(reply.result, HttpReply::Result::ProtocolError);
    EXPECT_TRUE(reply.ok);
    EXPECT_EQ(reply.status, 500);
    EXPECT_EQ(reply.text, "{\"code\":\"500\"}");
    EXPECT_NE(reply.error.find("500"), std::string::npos) << reply.error;
}

TEST_F(HttpTest, UnreachablePortIsConnectionErrorAndLogsNoFormValues) {
    Testing::LoopbackServer<> closed;
    closed.Start();
    const std::string url = closed.Url("http", "/api/login?token=querysecret");
    closed.Stop();
    MemoryLogSink log;
    auto task = Http::PostForm(url, {{"acc", "learner"}, {"secret", "hunter2"}});
    ASSERT_TRUE(AwaitTask(task));
    const HttpReply reply = task.Get();
    EXPECT_EQ(reply.result, HttpReply::Result::ConnectionError);
    EXPECT_FALSE(reply.ok);
    EXPECT_EQ(reply.status, 0);
    EXPECT_FALSE(reply.error.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "/api/login"));
    for (const char* secret : {"hunter2", "learner", "querysecret"})
        EXPECT_FALSE(log.Contains(secret)) << secret;
}

TEST_F(HttpTest, SlowServerTimesOutAsConnectionError) {
    HttpOptions options;
    options.timeout = 300ms;
    auto task = Http::PostForm(loopback.Url("http", "/slow"), {{"a", "b"}}, options);
    ASSERT_TRUE(AwaitTask(task, 4s)) << "the time-out did not end the request";
    const HttpReply reply = task.Get();
    EXPECT_EQ(reply.result, HttpReply::Result::ConnectionError);
    EXPECT_FALSE(reply.ok);
    EXPECT_EQ(reply.text, "");
}

TEST_F(HttpTest, ConcurrentRequestsRunTogetherAndEachGetsItsOwnReply) {
    expectedTogether = 4;
    std::vector<Task<HttpReply>> tasks;
    for (int n = 0; n < expectedTogether; ++n)
        tasks.push_back(Http::PostForm(loopback.Url("http", "/together"), {{"n", std::to_string(n)}}));
    for (int n = 0; n < expectedTogether; ++n) {
        ASSERT_TRUE(AwaitTask(tasks[n]));
        EXPECT_EQ(tasks[n].Get().text, "together:" + std::to_string(n));
    }
}

TEST_F(HttpTest, OnlyHttpSchemesAreFetched) {
    const HttpReply reply = Http::PostFormBlocking("file:///etc/passwd", {});
    EXPECT_EQ(reply.result, HttpReply::Result::ConnectionError);
    EXPECT_EQ(reply.text, "");
}

} // namespace
} // namespace Okavel
