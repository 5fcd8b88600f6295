// One request on its way through libcurl. Only the web service includes this.
#pragma once

#include <curl/curl.h>

#include <optional>

#include "engine/kit/signal.h"
#include "engine/web/web.h"

namespace Engine {

class WebTransfer {
 public:
  // A request with a body is a POST.
  WebTransfer(CURLM* multi, const std::string& url, const std::optional<std::string>& body,
              const WebOptions& options);
  WebTransfer(const WebTransfer&) = delete;
  ~WebTransfer() { Close(); }

  static WebTransfer& Of(CURL* easy);

  bool IsInFlight() const { return easy != nullptr; }
  float Progress() const;

  // The three ways in which the flight ends.
  void Finish(CURLcode result);
  void Fail(std::string error);
  void FailIfSilent();

  WebResponse response;
  Signal<const WebResponse&> OnDone;
  bool delivered = false;
  bool outlastedPatience = false;

 private:
  static size_t Receive(const char* bytes, size_t size, size_t count, void* transfer);

  void SetAddress(const std::string& url);
  bool SetHeaders(const WebFields& fields);
  curl_off_t Count(CURLINFO what) const;
  void Close();

  CURLM* multi;
  CURL* easy;
  curl_slist* headers = nullptr;
  double timeoutSeconds;
  size_t maxBytes;
  curl_off_t bytesMoved = 0;
  double lastMovedAt;
};

}  // namespace Engine
