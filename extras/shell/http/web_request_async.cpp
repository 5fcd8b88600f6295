/*
 * DownloadAsync starts a request and hands out a task, which Update completes once the request is
 * done.
 */
#include "shell/http/web_request_async.h"

#include "core/components/type_table.h"

namespace ZoModel {

ZoTask<> WebRequestAsync::DownloadAsync(const std::string& url) {
  Request.Cancel();
  Request = Web::Get(url);
  return tcs.emplace().Task();
}

void WebRequestAsync::Update() {
  if (!tcs) {
    return;
  }
  // Sets no result itself: the waiter hears of it once the request reports that it is done.
  if (isCancel) {
    Request.Cancel();
  }
  if (!Request.IsDone()) {
    return;
  }
  // The waiter runs inside these calls, and may start the next download.
  const ZoTaskCompletionSource<> source = *tcs;
  // Emptied first, or this would drop the source of a download started by the waiter.
  tcs.reset();
  if (Request.Result().Succeeded()) {
    source.SetResult();
  } else {
    source.SetException(std::runtime_error("request error: " + Request.Result().error));
  }
}

void WebRequestAsync::OnDispose() {
  std::exchange(Request, {}).Cancel();
  isCancel = false;
  tcs.reset();
}

void RegisterWebRequest(TypeTable& types) {
  types.Update(&WebRequestAsync::Update);
}

}  // namespace ZoModel
