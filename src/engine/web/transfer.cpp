#include "engine/web/transfer.h"

#include <fmt/core.h>

#include <algorithm>
#include <cstdlib>

#include "engine/clock.h"

namespace Engine {
namespace {

constexpr long kMaxRedirects = 8;

// Naming hosts replaces the list that libcurl would take from the environment, so it is kept.
std::string HostsWithoutProxy() {
  const char* usersList = std::getenv("no_proxy");
  usersList = usersList ? usersList : std::getenv("NO_PROXY");
  const std::string hosts = usersList ? usersList : "";
  return hosts == "*" ? hosts : "localhost,127.0.0.0/8,::1," + hosts;
}

std::string EscapeSpaces(const std::string& url) {
  std::string escaped;
  for (const char letter : url) {
    escaped += letter == ' ' ? std::string_view("%20") : std::string_view(&letter, 1);
  }
  return escaped;
}

}  // namespace

WebTransfer::WebTransfer(std::string url, std::optional<std::string> body, WebOptions options)
    : url(std::move(url)),
      body(std::move(body)),
      options(std::move(options)),
      lastMovedAt(Clock::Time()) {}

void WebTransfer::Begin(CURLM* multiHandle) {
  multi = multiHandle;
  easy = curl_easy_init();
  SetAddress();
  curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  // A transfer that is ended while its host's name is still being looked up leaves the lookup's
  // thread to end by itself, rather than waiting for it: a stalled name server would otherwise
  // hold the end of the program for as long as its time-outs.
  curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Receive);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
  if (body) {
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body->size()));
    curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, body->data());
  }
  if (!SetHeaders()) {
    Fail("A header contains a line break");
  } else if (const CURLMcode result = curl_multi_add_handle(multi, easy); result != CURLM_OK) {
    Fail(curl_multi_strerror(result));
  }
}

void WebTransfer::SetAddress() {
  curl_easy_setopt(easy, CURLOPT_URL, EscapeSpaces(url).c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(easy, CURLOPT_NOPROXY, HostsWithoutProxy().c_str());
}

bool WebTransfer::SetHeaders() {
  for (const auto& [name, value] : options.headers) {
    const std::string line = name + ": " + value;
    if (line.find_first_of("\r\n") != std::string::npos) {
      return false;
    }
    headers = curl_slist_append(headers, line.c_str());
  }
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
  return true;
}

WebTransfer& WebTransfer::Of(CURL* easy) {
  void* transfer = nullptr;
  curl_easy_getinfo(easy, CURLINFO_PRIVATE, &transfer);
  return *static_cast<WebTransfer*>(transfer);
}

size_t WebTransfer::Receive(const char* bytes, size_t size, size_t count, void* transfer) {
  auto& self = *static_cast<WebTransfer*>(transfer);
  const size_t length = size * count;
  if (length > self.options.maxBytes - self.incoming.body.size()) {
    return 0;
  }
  if (self.incoming.body.empty()) {
    self.expected.store(self.Count(CURLINFO_CONTENT_LENGTH_DOWNLOAD_T), std::memory_order_relaxed);
  }
  self.incoming.body.append(bytes, length);
  self.received.store(self.incoming.body.size(), std::memory_order_relaxed);
  return length;
}

curl_off_t WebTransfer::Count(CURLINFO what) const {
  curl_off_t count = 0;
  curl_easy_getinfo(easy, what, &count);
  return count;
}

float WebTransfer::Progress() const {
  if (!IsInFlight()) {
    return 1;
  }
  const auto expectedBytes = static_cast<float>(expected.load(std::memory_order_relaxed));
  const auto receivedBytes = static_cast<float>(received.load(std::memory_order_relaxed));
  return expectedBytes > 0 ? std::min(receivedBytes / expectedBytes, 1.0f) : 0;
}

size_t WebTransfer::BytesReceived() const {
  return delivered ? response.body.size() : received.load(std::memory_order_relaxed);
}

void WebTransfer::Finish(CURLcode result) {
  long status = 0;
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
  incoming.status = static_cast<int>(status);
  const char* contentType = nullptr;
  curl_easy_getinfo(easy, CURLINFO_CONTENT_TYPE, &contentType);
  incoming.contentType = contentType ? contentType : "";
  if (result == CURLE_WRITE_ERROR) {
    Fail(fmt::format("The answer is larger than {} bytes", options.maxBytes));
  } else if (result != CURLE_OK) {
    Fail(curl_easy_strerror(result));
  } else {
    incoming.error = status / 100 == 2 ? "" : fmt::format("HTTP status {}", status);
    Close();
  }
}

void WebTransfer::Fail(std::string error) {
  incoming.error = std::move(error);
  incoming.body.clear();
  Close();
}

void WebTransfer::CountUpload() {
  if (easy) {
    uploaded.store(Count(CURLINFO_SIZE_UPLOAD_T), std::memory_order_relaxed);
  }
}

void WebTransfer::TakeAnswer() {
  response = std::move(incoming);
}

void WebTransfer::GiveUp(std::string error) {
  isAbandoned = true;
  response = WebResponse{.error = std::move(error)};
}

bool WebTransfer::HasFallenSilent() {
  const curl_off_t moved = static_cast<curl_off_t>(received.load(std::memory_order_relaxed)) +
                           uploaded.load(std::memory_order_relaxed);
  if (std::exchange(bytesMoved, moved) != moved) {
    lastMovedAt = Clock::Time();
    return false;
  }
  return Clock::HasReached(Clock::Time(), lastMovedAt + options.timeoutSeconds);
}

void WebTransfer::Close() {
  if (easy) {
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(std::exchange(easy, nullptr));
    curl_slist_free_all(std::exchange(headers, nullptr));
  }
  hasLanded.store(true, std::memory_order_release);
}

}  // namespace Engine
