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

WebTransfer::WebTransfer(CURLM* multi, const std::string& url,
                         const std::optional<std::string>& body, const WebOptions& options)
    : multi(multi),
      easy(curl_easy_init()),
      timeoutSeconds(options.timeoutSeconds),
      maxBytes(options.maxBytes),
      lastMovedAt(Clock::Time()) {
  SetAddress(url);
  curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Receive);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
  if (body) {
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body->size()));
    curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, body->data());
  }
  if (!SetHeaders(options.headers)) {
    Fail("A header contains a line break");
  } else if (const CURLMcode result = curl_multi_add_handle(multi, easy); result != CURLM_OK) {
    Fail(curl_multi_strerror(result));
  }
}

void WebTransfer::SetAddress(const std::string& url) {
  curl_easy_setopt(easy, CURLOPT_URL, EscapeSpaces(url).c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(easy, CURLOPT_NOPROXY, HostsWithoutProxy().c_str());
}

bool WebTransfer::SetHeaders(const WebFields& fields) {
  for (const auto& [name, value] : fields) {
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
  if (length > self.maxBytes - self.response.body.size()) {
    return 0;
  }
  if (self.response.body.empty()) {
    self.expected.store(self.Count(CURLINFO_CONTENT_LENGTH_DOWNLOAD_T), std::memory_order_relaxed);
  }
  self.response.body.append(bytes, length);
  self.received.store(self.response.body.size(), std::memory_order_relaxed);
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
  return IsInFlight() ? received.load(std::memory_order_relaxed) : response.body.size();
}

void WebTransfer::Finish(CURLcode result) {
  long status = 0;
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
  response.status = static_cast<int>(status);
  const char* contentType = nullptr;
  curl_easy_getinfo(easy, CURLINFO_CONTENT_TYPE, &contentType);
  response.contentType = contentType ? contentType : "";
  if (result == CURLE_WRITE_ERROR) {
    Fail(fmt::format("The answer is larger than {} bytes", maxBytes));
  } else if (result != CURLE_OK) {
    Fail(curl_easy_strerror(result));
  } else {
    response.error = status / 100 == 2 ? "" : fmt::format("HTTP status {}", status);
    Close();
  }
}

void WebTransfer::Fail(std::string error) {
  response.error = std::move(error);
  response.body.clear();
  Close();
}

void WebTransfer::FailIfSilent() {
  const curl_off_t moved = static_cast<curl_off_t>(received.load(std::memory_order_relaxed)) +
                           Count(CURLINFO_SIZE_UPLOAD_T);
  if (std::exchange(bytesMoved, moved) != moved) {
    lastMovedAt = Clock::Time();
  } else if (Clock::HasReached(Clock::Time(), lastMovedAt + timeoutSeconds)) {
    Fail("The request timed out");
  }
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
