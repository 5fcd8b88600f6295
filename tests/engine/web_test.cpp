/*
 * Checks web requests against a real HTTP server that the fixture runs on its own thread at a
 * loopback port. Bytes travel outside the engine's frames, but a request becomes done, and
 * listeners and routines hear of it, only when a frame runs. Most tests therefore start a request,
 * let the transfers settle and then run frames, which Answer does in one call. Transfers take real
 * time, while the timeout counts on the engine's clock.
 */
#include "engine/web/web.h"

#include <httplib.h>

#include <future>
#include <thread>

#include "engine/routine/routine.h"
#include "support/engine_test.h"

namespace Engine {
namespace {

using httplib::Request;
using httplib::Response;
using testing::ElementsAre;
using testing::HasSubstr;
using namespace std::chrono_literals;

class WebTest : public Testing::EngineTest {
 protected:
  WebTest() {
    server.Get("/say/(.*)", [](const Request& in, Response& out) { out.body = in.matches[1]; });
    server.Get("/go", [](const Request& in, Response& out) {
      out.set_redirect(in.get_param_value("to"));
    });
    server.Post("/echo", [](const Request& in, Response& out) {
      out.body = in.get_header_value("Content-Type") + "|" + in.body;
    });
    server.Get("/short", [](const Request&, Response& out) { SendHalf(out, [] {}); });
    server.Get("/stall", [this](const Request&, Response& out) {
      SendHalf(out, [this] { released.wait(); });
    });
    // With one request to a connection, no idle connection is left open when the server stops.
    server.set_keep_alive_max_count(1);
    root = "http://127.0.0.1:" + std::to_string(server.bind_to_any_port("127.0.0.1"));
    serving = std::thread([this] { server.listen_after_bind(); });
    // The destructor's stop must not come before the server runs, or the join after it could wait
    // for ever.
    while (!server.is_running()) {
      std::this_thread::yield();
    }
  }

  ~WebTest() override {
    // Comes first, since a handler of /stall may still wait for it and would hold up the server's
    // end.
    release.set_value();
    server.stop();
    serving.join();
  }

  // Promises 8 bytes, sends 4 and then breaks off, which the client sees as a partial body at half
  // its progress. The callback is captured by copy because the provider runs after the handler has
  // returned.
  static void SendHalf(Response& out, std::function<void()> beforeHangingUp) {
    out.set_content_provider(8, "text/plain", [=](size_t, size_t, httplib::DataSink& sink) {
      sink.write("half", 4);
      beforeHangingUp();
      return false;
    });
  }

  void Deliver() {
    Web::Settle(30s);
    RunFrames();
  }

  WebResponse Answer(const WebRequest& request) {
    Deliver();
    EXPECT_TRUE(request.IsDone());
    return request.Result();
  }

  httplib::Server server;
  std::thread serving;
  std::promise<void> release;
  std::shared_future<void> released = release.get_future();
  std::string root;
};

// The list is borrowed and must outlive the reader. Fetch takes its URL by value, as a reference
// to the caller's temporary would dangle once the routine is suspended.
struct Reader : Shared {
  explicit Reader(std::vector<std::string>* bodies) : bodies(bodies) {}

  void Keep(const WebResponse& response) { bodies->push_back(response.body); }
  Routine Fetch(std::string url) { Keep(co_await Web::Get(url)); }

  std::vector<std::string>* bodies;
};

TEST_F(WebTest, GetsAndPosts) {
  EXPECT_EQ(Answer(Web::Get(root + "/say/a b")).body, "a b");
  // The redirect names only a path, which is resolved against the address of the first request.
  EXPECT_EQ(Answer(Web::Get(root + "/go?to=/say/moved")).body, "moved");
  EXPECT_EQ(Answer(Web::PostForm(root + "/echo", {{"a b", "1&2"}, {"c", ""}})).body,
            "application/x-www-form-urlencoded|a%20b=1%262&c=");

  // The length is given because the zero byte would otherwise end the string after x.
  const std::string bytes("x\0y", 3);
  const WebResponse posted =
      Answer(Web::Post(root + "/echo", bytes, {.headers = {{"Content-Type", "a/b"}}}));
  EXPECT_TRUE(posted.Succeeded());
  EXPECT_EQ(posted.status, 200);
  EXPECT_EQ(posted.body, "a/b|" + bytes);
}

TEST_F(WebTest, ReportsEveryKindOfFailure) {
  const struct {
    std::string url;
    const char* error;
    WebOptions options;
  } cases[] = {
      {root + "/missing", "404"},
      {root + "/short", "partial"},
      {root + "/say/12345", "larger than 4", {.maxBytes = 4}},
      {root + "/say/hello", "line break", {.headers = {{"A", "b\r\nC: d"}}}},
      {"file:///etc/hostname", "protocol"},
      {root + "/go?to=ftp://127.0.0.1/", "protocol"},
      {"http://127.0.0.1:1/", "connect"},
      {"", "URL"},
  };
  // A status such as 404 counts as an error, five bytes exceed a limit of four, and the limit on
  // protocols holds for the target of a redirect too.
  for (const auto& [url, error, options] : cases) {
    EXPECT_THAT(Answer(Web::Get(url, options)).error, HasSubstr(error)) << url;
  }
}

TEST_F(WebTest, AnswersRoutinesAndLivingListenersOnly) {
  std::vector<std::string> bodies;
  const auto reader = MakeRef<Reader>(&bodies);
  Start(reader->Fetch(root + "/say/awaited"));
  Web::Get(root + "/say/heard").OnDone(reader.Get(), &Reader::Keep);
  // The only reference to this reader goes at the end of the statement, so its listener is dead
  // before the answer is delivered.
  Web::Get(root + "/say/orphaned").OnDone(MakeRef<Reader>(&bodies).Get(), &Reader::Keep);
  Web::Get(root + "/say/cancelled").OnDone(reader.Get(), &Reader::Keep).Cancel();
  Deliver();
  // Listeners are called before waiting routines go on, although the routine asked first.
  EXPECT_THAT(bodies, ElementsAre("heard", "awaited"));
}

TEST_F(WebTest, BytesMoveBetweenFramesAndTheNextFrameDeliversThem) {
  const WebRequest request = Web::Get(root + "/say/between");
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  // No frame runs in this loop, so the count rises from the transfer alone. The deadline turns a
  // lost answer into a failure instead of a hang.
  while (request.BytesReceived() < 7 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(1ms);
  }
  EXPECT_EQ(request.BytesReceived(), 7);
  EXPECT_FALSE(request.IsDone());
  Web::Settle(30s);
  RunFrames(1);
  EXPECT_EQ(request.Result().body, "between");
}

TEST_F(WebTest, AStalledDownloadShowsProgressAndTimesOutOnTheEnginesClock) {
  const WebRequest request = Web::Get(root + "/stall", {.timeoutSeconds = 8});
  Web::Settle(1ms);
  while (request.BytesReceived() < 4 && !request.IsDone()) {
    std::this_thread::sleep_for(5ms);
    RunFrames();
  }
  EXPECT_EQ(request.Progress(), 0.5f);

  Web::Settle(1h);
  // The server holds back the other half throughout, so only the timeout can end the request: 7.9
  // seconds stay below the limit of 8, and 0.2 more pass it.
  Wait(7.9);
  EXPECT_FALSE(request.IsDone());
  Wait(0.2);
  EXPECT_THAT(request.Result().error, HasSubstr("timed out"));
}

TEST(WebResponse, TextFollowsTheCharsetThatTheAnswerNames) {
  const auto textOf = [](std::string type, std::string body) {
    return WebResponse{.contentType = std::move(type), .body = std::move(body)}.Text();
  };
  // The charset is found whatever its case and quotes. A missing or unknown one leaves the body to
  // be read as UTF-8.
  EXPECT_EQ(textOf("text/plain; Charset=\"GBK\"", "\xB9\xAB\xB8\xE6"), "公告");
  EXPECT_EQ(textOf("text/plain", "公告"), "公告");
  EXPECT_EQ(textOf("text/plain; charset=unheard-of", "公告"), "公告");
}

TEST_F(WebTest, LoopbackBypassesTheProxy) {
  // Nothing answers at this proxy, so a request sent through it would fail. The exceptions are
  // unset so that the bypass can't come from the environment.
  setenv("http_proxy", "http://127.0.0.1:1", 1);
  unsetenv("no_proxy");
  unsetenv("NO_PROXY");
  EXPECT_EQ(Answer(Web::Get(root + "/say/direct")).body, "direct");
  unsetenv("http_proxy");
}

}  // namespace
}  // namespace Engine
