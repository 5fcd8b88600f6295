/*
 * A layer runs its tasks one after another: DoNext starts one, and DoTask calls DoNext when it is
 * through. Adding to httpTaskQue starts nothing by itself. HttpMgr creates layers and pooled
 * clients on demand.
 */
#include "shell/http/http_mgr.h"

#include <algorithm>

#include "engine/kit/global.h"
#include "shell/files/file_helper.h"

namespace KwFramework::Http {

void HttpLayer::DoNext() {
  if (httpTaskQue.empty()) {
    curTask.reset();
    return;
  }
  curTask = std::move(httpTaskQue.front());
  httpTaskQue.pop_front();
  DoTask(*curTask).NoAwait();
}

// The task is taken by value because the pointers below must stay valid across co_await, whatever
// happens to curTask.
ZoVoid HttpLayer::DoTask(HttpTask task) {
  if (const auto* get = std::get_if<GetTask>(&task)) {
    get->CallBack(co_await client->DownloadData(get->Url));
  } else if (const auto* getFile = std::get_if<GetFileTask>(&task)) {
    const std::string bytes = co_await client->DownloadData(getFile->Url);
    FileHelper::WriteAllBytes(getFile->FileSavePath, bytes);
    getFile->CallBack({});
  } else if (const auto* post = std::get_if<PostTask>(&task)) {
    co_await client->UploadData(post->Url, post->UpLoadData);
  }
  // Comes after the callback, so a task that the callback queues is found here.
  DoNext();
}

HttpMgr& HttpMgr::Inst() {
  return Global<HttpMgr>();
}

Ref<HttpLayer> HttpMgr::GetLayer(int layerId) {
  // For a new id, operator[] inserts an empty Ref, which is filled through the reference.
  Ref<HttpLayer>& layer = layerMap[layerId];
  if (!layer) {
    layer = MakeRef<HttpLayer>();
  }
  return layer;
}

Ref<HttpClient> HttpMgr::GetFreeHttpClient(const WebFields& headers) {
  const auto idle = std::ranges::find_if_not(httpClients, &HttpClient::IsBusy);
  // The pool grows only when every client is busy.
  Ref<HttpClient> client =
      idle != httpClients.end() ? *idle : httpClients.emplace_back(MakeRef<HttpClient>());
  for (const auto& [name, value] : headers) {
    client->SetHeader(name, value);
  }
  return client;
}

}  // namespace KwFramework::Http
