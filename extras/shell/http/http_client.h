// Awaitable HTTP requests that share a set of headers. A failed request fails its task.
#pragma once

#include "core/tasks/task.h"
#include "engine/web/web.h"

namespace KwFramework::Http {

class HttpClient : public Shared {
 public:
  static constexpr double kTimeoutSeconds = 8;

  // Replaces a header of the same name.
  void SetHeader(const std::string& name, const std::string& value);
  bool IsBusy() const { return requestsInFlight > 0; }

  // Both give the answer's bytes.
  ZoTask<std::string> DownloadData(const std::string& url);
  ZoTask<std::string> UploadData(const std::string& url, const std::string& body);

 private:
  ZoTask<std::string> Follow(const WebRequest& request);

  WebOptions options{.timeoutSeconds = kTimeoutSeconds};
  int requestsInFlight = 0;
};

}  // namespace KwFramework::Http
