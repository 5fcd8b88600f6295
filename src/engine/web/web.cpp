#include "engine/web/web.h"

#include <algorithm>
#include <mutex>
#include <stop_token>
#include <thread>

#include "engine/frame.h"
#include "engine/kit/global.h"
#include "engine/web/transfer.h"

namespace Engine {
namespace {

// The requests' bytes move on a thread of the service's own as soon as their sockets are ready, so
// that an answer waits for no frame; the game hears of it at the start of the next frame. That
// thread, the mover, alone drives libcurl's transfers: the game's thread hands it requests to begin
// and to give up through a queue and wakes it from its wait on the sockets (`curl_multi_wakeup`,
// which libcurl lets any thread call), so a frame never waits for it. Besides, the game's thread
// only makes and ends the service and escapes texts for forms, which touches no transfer.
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
      transfer->GiveUp("The game has ended");
      transfer->delivered = true;
    }
    transfers.clear();
    curl_multi_cleanup(multi);
    curl_global_cleanup();
  }

  WebRequest Send(std::string url, std::optional<std::string> body, WebOptions options) {
    const Ref<WebTransfer> transfer =
        MakeRef<WebTransfer>(std::move(url), std::move(body), std::move(options));
    transfers.push_back(transfer);
    Hand({Order::Begin, transfer});
    return WebRequest(transfer);
  }

  void Cancel(const Ref<WebTransfer>& transfer) {
    transfer->GiveUp("The request was cancelled");
    Hand({Order::GiveUp, transfer});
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
  enum class Order { Begin, GiveUp };
  struct Handed {
    Order order;
    Ref<WebTransfer> transfer;
  };

  // The queue's lock is held for no call into libcurl.
  void Hand(Handed handed) {
    {
      const std::scoped_lock lock(queueLock);
      queue.push_back(std::move(handed));
    }
    curl_multi_wakeup(multi);
  }

  void MoveBytes(const std::stop_token& stop) {
    constexpr int kLongestWaitMilliseconds = 1000;
    while (!stop.stop_requested()) {
      TakeOrders();
      int running = 0;
      curl_multi_perform(multi, &running);
      while (const CURLMsg* message = curl_multi_info_read(multi, &running)) {
        WebTransfer::Of(message->easy_handle).Finish(message->data.result);
      }
      std::erase_if(moving, [](const Ref<WebTransfer>& transfer) {
        transfer->CountUpload();
        return !transfer->IsInFlight();
      });
      curl_multi_poll(multi, nullptr, 0, kLongestWaitMilliseconds, nullptr);
    }
    for (const Ref<WebTransfer>& transfer : moving) {
      transfer->Close();
    }
    moving.clear();
  }

  // The mover's.
  void TakeOrders() {
    std::vector<Handed> taken;
    {
      const std::scoped_lock lock(queueLock);
      taken.swap(queue);
    }
    for (Handed& handed : taken) {
      if (handed.order == Order::Begin) {
        handed.transfer->Begin(multi);
        moving.push_back(std::move(handed.transfer));
      } else {
        handed.transfer->Close();
      }
    }
  }

  // Whether a transfer has landed is read without a lock.
  bool IsAwaitingAny() const {
    return std::ranges::any_of(transfers, [](const Ref<WebTransfer>& transfer) {
      return transfer->IsInFlight() && !transfer->isAbandoned && !transfer->outlastedPatience;
    });
  }

  void Poll() {
    if (transfers.empty()) {
      return;
    }
    std::vector<Ref<WebTransfer>> landed;
    for (const Ref<WebTransfer>& transfer : transfers) {
      if (transfer->delivered) {
        continue;
      }
      if (!transfer->IsInFlight()) {
        transfer->TakeAnswer();
        landed.push_back(transfer);
      } else if (transfer->HasFallenSilent()) {
        transfer->GiveUp("The request timed out");
        Hand({Order::GiveUp, transfer});
        landed.push_back(transfer);
      }
    }
    // A listener may send requests, or cancel one that is yet to be heard.
    for (const Ref<WebTransfer>& transfer : landed) {
      if (!std::exchange(transfer->delivered, true)) {
        transfer->OnDone.Raise(transfer->response);
        transfer->OnDone.Clear();
      }
    }
    std::erase_if(transfers, [](const Ref<WebTransfer>& transfer) { return transfer->delivered; });
  }

  CURLM* multi;
  // The game's: every request not yet delivered.
  std::vector<Ref<WebTransfer>> transfers;
  // The mover's: every request that it has begun and that is in flight.
  std::vector<Ref<WebTransfer>> moving;
  std::mutex queueLock;
  std::vector<Handed> queue;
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
    Global<WebService>().Cancel(transfer);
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
