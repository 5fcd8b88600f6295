// HTTP requests that run beside the game and finish at the start of a frame.
//
//   Web::Get(url).OnDone(this, &Window::ShowNotice);
//   const WebResponse response = co_await Web::Get(url);  // in a Routine
#pragma once

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "engine/kit/callback.h"

namespace Engine {

struct WebResponse {
  bool Succeeded() const { return error.empty(); }
  // The body in UTF-8. It is taken to be that already unless the answer names another charset.
  std::string Text() const;

  // 0 when no answer came.
  int status = 0;
  // Set for every failure, a status outside 200-299 and a body cut short among them.
  std::string error;
  std::string contentType;
  std::string body;
};

// Names with their values, in order.
using WebFields = std::vector<std::pair<std::string, std::string>>;

struct WebOptions {
  WebFields headers;
  // The request fails when not a byte has moved for this long on the engine's clock.
  double timeoutSeconds = 20;
  size_t maxBytes = size_t{256} << 20;
};

class WebTransfer;

// Dropping the handle leaves the request running.
class WebRequest {
 public:
  WebRequest() = default;
  explicit WebRequest(Ref<WebTransfer> transfer) : transfer(std::move(transfer)) {}

  explicit operator bool() const { return static_cast<bool>(transfer); }

  bool IsDone() const;
  // Meaningful once the request is done.
  const WebResponse& Result() const;
  // From 0 to 1. It stays 0 until the end when the server does not tell the size.
  float Progress() const;
  size_t BytesReceived() const;

  // From the arguments of a Callback. On a request that is done already, it runs at once.
  template <class... Parts>
  WebRequest OnDone(Parts... parts) const {
    Listen(Callback<const WebResponse&>(std::move(parts)...));
    return *this;
  }

  // Ends the request as a failure, without calling back.
  void Cancel() const;

 private:
  void Listen(Callback<const WebResponse&> onDone) const;

  Ref<WebTransfer> transfer;
};

// Only http and https are spoken, after a redirect too. Spaces in an address are sent as "%20".
namespace Web {

WebRequest Get(const std::string& url, const WebOptions& options = {});
// URL-encoded.
WebRequest PostForm(const std::string& url, const WebFields& form, const WebOptions& options = {});
WebRequest Post(const std::string& url, const std::string& body, const WebOptions& options = {});

// For the virtual clock, whose frames take no real time: blocks until the requests in flight have
// their answers, which the next frame delivers. A request that outlasts `patience` is not waited
// for again, so its time-out passes at the pace of the frames.
void Settle(std::chrono::milliseconds patience = std::chrono::seconds(2));

}  // namespace Web

}  // namespace Engine
