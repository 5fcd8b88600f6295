#include "engine/web/web.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <stop_token>
#include <thread>

#include "engine/frame.h"
#include "engine/kit/global.h"
#include "engine/web/transfer.h"

namespace Engine {
namespace {

// The requests' bytes move on a thread of the service's own as soon as their sockets are ready, so
// that an answer waits for no frame; the game hears of it at the start of the next frame. libcurl's
// handles are used by one thread at a time: the mover holds the lock while it waits for the
// sockets, and the game's thread, to take its turn, wakes it and asks for the lock.
class WebService {
 public:
  WebService() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi = curl_multi_init();
    EveryFrame(FramePhase::Io, [this] { Poll(); });
    mover = std::jthread([this](const std::stop_token& stop) { MoveBytes(stop); });
  }
  WebService(const WebService&) = delete;

  ~WebService() {
    mover.request_stop();
    curl_multi_wakeup(multi);
    mover.join();
    // A handle may outlive the service.
    for (const Ref<WebTransfer>& transfer : transfers) {
      transfer->Fail("The game has ended");
      transfer->delivered = true;
    }
    transfers.clear();
    curl_multi_cleanup(multi);
    curl_global_cleanup();
  }

  WebRequest Send(const std::string& url, const std::optional<std::string>& body,
                  const WebOptions& options) {
    const Turn turn(*this);
    return WebRequest(transfers.emplace_back(MakeRef<WebTransfer>(multi, url, body, options)));
  }

  void Cancel(WebTransfer& transfer) {
    const Turn turn(*this);
    transfer.Fail("The request was cancelled");
  }

  void Settle(std::chrono::milliseconds patience) {
    constexpr auto kPause = std::chrono::milliseconds(1);
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (IsAwaitingAny() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(kPause);
    }
    for (const Ref<WebTransfer>& transfer : transfers) {
      transfer->outlastedPatience = true;
    }
  }

 private:
  // The game thread's hold on libcurl.
  class Turn {
   public:
    explicit Turn(WebService& service) : service(service) {
      ++service.waiting;
      curl_multi_wakeup(service.multi);
      service.lock.lock();
    }
    Turn(const Turn&) = delete;
    ~Turn() {
      // Before the lock goes, so that the mover cannot miss it.
      --service.waiting;
      service.lock.unlock();
      service.gameIsDone.notify_one();
    }

   private:
    WebService& service;
  };

  void MoveBytes(const std::stop_token& stop) {
    constexpr int kLongestWaitMilliseconds = 1000;
    std::unique_lock hold(lock);
    while (true) {
      gameIsDone.wait(hold, stop, [this] { return waiting == 0; });
      if (stop.stop_requested()) {
        return;
      }
      int running = 0;
      curl_multi_perform(multi, &running);
      while (const CURLMsg* message = curl_multi_info_read(multi, &running)) {
        WebTransfer::Of(message->easy_handle).Finish(message->data.result);
      }
      curl_multi_poll(multi, nullptr, 0, kLongestWaitMilliseconds, nullptr);
    }
  }

  // Whether a transfer has landed is read without the lock.
  bool IsAwaitingAny() const {
    return std::ranges::any_of(transfers, [](const Ref<WebTransfer>& transfer) {
      return transfer->IsInFlight() && !transfer->outlastedPatience;
    });
  }

  void Poll() {
    if (transfers.empty()) {
      return;
    }
    std::vector<Ref<WebTransfer>> landed;
    {
      const Turn turn(*this);
      for (const Ref<WebTransfer>& transfer : transfers) {
        if (transfer->IsInFlight()) {
          transfer->FailIfSilent();
        }
        if (!transfer->IsInFlight()) {
          landed.push_back(transfer);
        }
      }
    }
    // Without the lock: a listener may send requests, or cancel one that is yet to be heard.
    for (const Ref<WebTransfer>& transfer : landed) {
      if (!std::exchange(transfer->delivered, true)) {
        transfer->OnDone.Raise(transfer->response);
        transfer->OnDone.Clear();
      }
    }
    std::erase_if(transfers, [](const Ref<WebTransfer>& transfer) { return transfer->delivered; });
  }

  CURLM* multi;
  std::vector<Ref<WebTransfer>> transfers;
  std::mutex lock;
  std::condition_variable_any gameIsDone;
  std::atomic<int> waiting = 0;
  std::jthread mover;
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
  return transfer->BytesReceived();
}

void WebRequest::Cancel() const {
  if (transfer && !std::exchange(transfer->delivered, true)) {
    Global<WebService>().Cancel(*transfer);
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
