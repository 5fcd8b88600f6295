// The HTTP helpers, against the stand-in's real server.
#include "core/components/game.h"
#include "engine/storage/files.h"
#include "game_support/game_test.h"
#include "shell/files/file_helper.h"
#include "shell/http/http_mgr.h"
#include "shell/http/http_web_form.h"
#include "shell/http/web_request_async.h"

namespace KwFramework::Http {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class HttpHelpersTest : public Testing::GameTest {
 protected:
  HttpHelpersTest() {
    // The blank in the path makes the tests cover a URL that is not plain. The handler records the
    // body of whatever request arrives and gives the same five bytes each time.
    Standin().Http().Route("/a b", [this](const Server::HttpRequest& request) {
      posted += request.body;
      return Server::HttpAnswer{.body = "hello"};
    });
  }

  void Finish(const ZoTask<>& task) {
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(WaitUntil([&] { return task.IsCompleted(); }));
  }

  const std::string url = Standin().Http().Url() + "/a b";
  const std::string missing = Standin().Http().Url() + "/missing";
  std::string posted;
};

TEST_F(HttpHelpersTest, ADownloadCompletesOrFailsItsTask) {
  // The component's Update drives the download, so its type is registered before the component is
  // added.
  TypeTable types;
  RegisterWebRequest(types);
  Game::EventSystem()->Add(DLLType::Hotfix, types);
  const auto request = Game::Scene()->AddComponent<WebRequestAsync>();
  Finish(request->DownloadAsync(url));
  EXPECT_EQ(request->ByteDownloaded(), 5);

  // The component is used again once its first download is over. The failure is kept in the task
  // and surfaces only in GetResult.
  const ZoTask<> failing = request->DownloadAsync(missing);
  Finish(failing);
  EXPECT_THAT([&] { failing.GetResult(); },
              testing::ThrowsMessage<std::runtime_error>("request error: HTTP status 404"));
}

TEST_F(HttpHelpersTest, ALayerWorksThroughItsQueueAndStopsAtAFailure) {
  std::vector<std::string> answers;
  const BytesCallback note = [&](const std::string& bytes) { answers.push_back(bytes); };
  const Ref<HttpLayer> layer = HttpMgr::Inst().GetLayer(1);
  // The first four tasks get through, the empty PostFileTask among them. The fifth meets the 404,
  // and the sixth is never started: it is the one task still queued at the end.
  layer->httpTaskQue = {GetTask(url, note),
                        GetFileTask{{url}, DataFolder() / "saved", note},
                        PostTask(url, note, std::vector{1, 2}),
                        PostFileTask(),
                        GetTask(missing, note),
                        GetTask(url, note)};
  // One call is enough; the layer goes on to the following tasks by itself.
  layer->DoNext();
  // The failure is the last thing to happen, so the results are complete once it is logged.
  ASSERT_TRUE(WaitUntil([&] { return Logged("HTTP status 404"); }));
  EXPECT_THAT(TakeExceptions(), ElementsAre(HasSubstr("404")));
  EXPECT_THAT(answers, ElementsAre("hello", ""));
  EXPECT_EQ(ReadFile(DataFolder() / "saved"), "hello");
  EXPECT_EQ(posted, "[1,2]");
  EXPECT_EQ(layer->httpTaskQue.size(), 1);
}

TEST_F(HttpHelpersTest, OnlyAnIdleClientIsHandedOutAgain) {
  const Ref<HttpClient> first = HttpMgr::Inst().GetFreeHttpClient();
  // Not awaited yet, so the client is busy when the next line asks for a free one.
  const ZoTask<std::string> download = first->DownloadData(url);
  EXPECT_NE(HttpMgr::Inst().GetFreeHttpClient(), first);
  Finish(download);
  EXPECT_EQ(HttpMgr::Inst().GetFreeHttpClient(), first);
}

TEST_F(HttpHelpersTest, AFormEscapesItsNamesAndAServerCanReadIt) {
  FileHelper::WriteAllText(DataFolder() / "a\"b", "bytes");
  HttpWebForm form;
  // A raw line break would end the header early, and a raw quote would end the name; hence the
  // expected %0D%0A and %22.
  form.AddFieldValue("x\r\n", "1");
  form.AddFileValue("f", DataFolder() / "a\"b", "text/plain");
  // The boundary is taken from the form itself. The last one carries two more dashes, which mark
  // the end of a multipart body.
  EXPECT_EQ(form.MergeContent(),
            Format("--{0}\r\nContent-Disposition: form-data; name=\"x%0D%0A\"\r\n\r\n1\r\n"
                   "--{0}\r\nContent-Disposition: form-data; name=\"f\"; filename=\"a%22b\"\r\n"
                   "Content-Type: text/plain\r\n\r\nbytes\r\n--{0}--\r\n",
                   form.boundary));
  const ZoTask<std::string> upload = form.Upload(url);
  Finish(upload);
  EXPECT_EQ(upload.GetResult(), "hello");
}

}  // namespace
}  // namespace KwFramework::Http
