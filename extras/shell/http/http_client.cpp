/*
 * Downloads and uploads both pass through Follow, which turns a web callback into a task and
 * counts the requests still open.
 */
#include "shell/http/http_client.h"

#include "shell/files/path.h"

namespace KwFramework::Http {

void HttpClient::SetHeader(const std::string& name, const std::string& value) {
  // Case is ignored, so "content-type" replaces "Content-Type".
  std::erase_if(options.headers, [&](const auto& header) {
    return IPath::ToLower(header.first) == IPath::ToLower(name);
  });
  options.headers.emplace_back(name, value);
}

ZoTask<std::string> HttpClient::DownloadData(const std::string& url) {
  return Follow(Web::Get(url, options));
}

ZoTask<std::string> HttpClient::UploadData(const std::string& url, const std::string& body) {
  return Follow(Web::Post(url, body, options));
}

ZoTask<std::string> HttpClient::Follow(const WebRequest& request) {
  ++requestsInFlight;
  const ZoTaskCompletionSource<std::string> source;
  // Holding self keeps the client alive until the answer, even if the caller has let go of it.
  request.OnDone([self = RefTo(this), source](const WebResponse& answer) {
    // Lowered before the task completes, so a waiter already sees this request as finished.
    --self->requestsInFlight;
    if (answer.Succeeded()) {
      source.SetResult(answer.body);
    } else {
      source.SetException(std::runtime_error(answer.error));
    }
  });
  return source.Task();
}

}  // namespace KwFramework::Http
