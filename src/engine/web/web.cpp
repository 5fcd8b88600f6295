#include "engine/web/web.h"

#include <algorithm>

#include "engine/frame.h"
#include "engine/kit/global.h"
#include "engine/web/transfer.h"

namespace Engine {
namespace {

class WebService {
 public:
  WebService() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi = curl_multi_init();
    EveryFrame(FramePhase::Io, [this] { Poll(); });
  }
  WebService(const WebService&) = delete;

  ~WebService() {
    // A handle may outlive the service.
    for (const Ref<WebTransfer>& transfer : transfers) {
      transfer->Fail("The game has ended");
    }
    curl_multi_cleanup(multi);
    curl_global_cleanup();
  }

  WebRequest Send(const std::string& url, const std::optional<std::string>& body,
                  const WebOptions& options) {
    return WebRequest(transfers.emplace_back(MakeRef<WebTransfer>(multi, url, body, options)));
  }

  void Settle(std::chrono::milliseconds patience) {
    constexpr int kPollMilliseconds = 5;
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (IsAwaitingAny() && std::chrono::steady_clock::now() < deadline) {
      curl_multi_poll(multi, nullptr, 0, kPollMilliseconds, nullptr);
      MoveBytes();
    }
    for (const Ref<WebTransfer>& transfer : transfers) {
      transfer->outlastedPatience = true;
    }
  }

 private:
  bool IsAwaitingAny() const {
    return std::ranges::any_of(transfers, [](const Ref<WebTransfer>& transfer) {
      return transfer->IsInFlight() && !transfer->outlastedPatience;
    });
  }

  void MoveBytes() {
    int count = 0;
    curl_multi_perform(multi, &count);
    while (const CURLMsg* message = curl_multi_info_read(multi, &count)) {
      WebTransfer::Of(message->easy_handle).Finish(message->data.result);
    }
  }

  void Poll() {
    if (transfers.empty()) {
      return;
    }
    MoveBytes();
    // Over a copy: a listener may send requests.
    for (const Ref<WebTransfer>& transfer : std::vector(transfers)) {
      if (transfer->IsInFlight()) {
        transfer->FailIfSilent();
      }
      if (!transfer->IsInFlight() && !std::exchange(transfer->delivered, true)) {
        transfer->OnDone.Raise(transfer->response);
        transfer->OnDone.Clear();
      }
    }
    std::erase_if(transfers, [](const Ref<WebTransfer>& transfer) { return transfer->delivered; });
  }

  CURLM* multi;
  std::vector<Ref<WebTransfer>> transfers;
};

std::string UrlEncode(const std::string& text) {
  const std::unique_ptr<char, decltype(&curl_free)> encoded(
      curl_easy_escape(nullptr, text.c_str(), static_cast<int>(text.size())), &curl_free);
  return encoded.get();
}

}  // namespace

bool WebRequest::IsDone() const {
  return transfer->delivered;
}

const WebResponse& WebRequest::Result() const {
  return transfer->response;
}

float WebRequest::Progress() const {
  return transfer->Progress();
}

size_t WebRequest::BytesReceived() const {
  return transfer->response.body.size();
}

void WebRequest::Cancel() const {
  if (transfer && !std::exchange(transfer->delivered, true)) {
    transfer->Fail("The request was cancelled");
    transfer->OnDone.Clear();
  }
}

void WebRequest::Listen(Callback<const WebResponse&> onDone) const {
  if (IsDone()) {
    onDone(Result());
  } else {
    transfer->OnDone(std::move(onDone));
  }
}

WebRequest Web::Get(const std::string& url, const WebOptions& options) {
  return Global<WebService>().Send(url, std::nullopt, options);
}

WebRequest Web::PostForm(const std::string& url, const WebFields& form, const WebOptions& options) {
  std::string body;
  for (const auto& [name, value] : form) {
    body += (body.empty() ? "" : "&") + UrlEncode(name) + "=" + UrlEncode(value);
  }
  return Post(url, body, options);
}

WebRequest Web::Post(const std::string& url, const std::string& body, const WebOptions& options) {
  return Global<WebService>().Send(url, body, options);
}

void Web::Settle(std::chrono::milliseconds patience) {
  Global<WebService>().Settle(patience);
}

}  // namespace Engine
