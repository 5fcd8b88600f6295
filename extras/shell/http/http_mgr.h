// Queues of HTTP tasks, one for each numbered layer, and a pool of clients.
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <variant>

#include "core/text/json_helper.h"
#include "shell/http/http_client.h"

namespace KwFramework::Http {

using BytesCallback = Callback<const std::string&>;

// A layer reads only the address.
struct IHttpTask {
  std::string Url;
  int RetryCount = 0;
  bool IsGetCookie = false;
};

struct GetTask : IHttpTask {
  GetTask(std::string url, BytesCallback callback, int retryCount = 0, bool isGetCookie = false)
      : IHttpTask{std::move(url), retryCount, isGetCookie}, CallBack(std::move(callback)) {}

  BytesCallback CallBack;
};

// Calls back with no bytes, once the file is written.
struct GetFileTask : IHttpTask {
  std::string FileSavePath;
  BytesCallback CallBack;
};

// Posts the object as JSON. The answer is discarded, and the callback does not run.
struct PostTask : IHttpTask {
  PostTask(std::string url, BytesCallback callback, const auto& object, int retryCount = 0,
           bool isGetCookie = false)
      : IHttpTask{std::move(url), retryCount, isGetCookie},
        CallBack(std::move(callback)),
        UpLoadData(JsonHelper::ToJson(object, Secrets::Keep)) {}

  BytesCallback CallBack;
  std::string UpLoadData;
};

// A layer passes over it; files are sent with HttpWebForm.
struct PostFileTask : IHttpTask {};

using HttpTask = std::variant<GetTask, GetFileTask, PostTask, PostFileTask>;

class HttpLayer : public Shared {
 public:
  // Works through the queue. A task that fails is logged and stays `curTask`, and the rest wait.
  void DoNext();
  ZoVoid DoTask(HttpTask task);

  std::deque<HttpTask> httpTaskQue;
  std::optional<HttpTask> curTask;

 private:
  Ref<HttpClient> client = MakeRef<HttpClient>();
};

class HttpMgr {
 public:
  static HttpMgr& Inst();

  Ref<HttpLayer> GetLayer(int layerId);
  Ref<HttpClient> GetFreeHttpClient(const WebFields& headers = {});

 private:
  std::map<int, Ref<HttpLayer>> layerMap;
  std::vector<Ref<HttpClient>> httpClients;
};

}  // namespace KwFramework::Http
