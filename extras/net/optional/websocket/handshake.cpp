/*
 * Builds and checks the two HTTP heads that turn a TCP connection into a WebSocket. A client sends
 * Request with a key from NewKey, gathers the reply with ReadHead and gives both to CheckAnswer. A
 * server gathers the request with ReadHead, may look at PathOf, and replies with Answer. No
 * function here touches a socket: bytes come from a queue and heads go back as strings.
 */
#include "net/optional/websocket/handshake.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include "core/text/format.h"
#include "engine/socket/socket.h"

namespace ZoModel::WebSocketHandshake {
namespace {

constexpr std::string_view kProtocolGuid = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";
constexpr std::string_view kUpgradeHeaders = "Upgrade: websocket\r\nConnection: Upgrade\r\n";
constexpr size_t kLongestHead = 16'384;
constexpr size_t kKeyBytes = 16;
constexpr int kDefaultPort = 80;

std::string Base64(std::span<const uint8_t> bytes) {
  // Four characters for each three bytes begun, and one for the NUL that EVP_EncodeBlock adds: 20
  // bytes need 28 + 1. The NUL is left out of the result.
  std::vector<uint8_t> text((bytes.size() + 2) / 3 * 4 + 1);
  const int length = EVP_EncodeBlock(text.data(), bytes.data(), static_cast<int>(bytes.size()));
  return {text.begin(), text.begin() + length};
}

// The server shows with this that it has read the key: SHA-1 over the key and the fixed GUID, in
// Base64. Both sides compute it, so the key must keep its exact letters.
std::string ProofOf(std::string_view key) {
  const std::string text = std::string(key).append(kProtocolGuid);
  std::array<uint8_t, SHA_DIGEST_LENGTH> digest{};
  EVP_Digest(text.data(), text.size(), digest.data(), nullptr, EVP_sha1(), nullptr);
  return Base64(digest);
}

std::string Lowered(std::string_view text) {
  std::string lowered(text);
  for (char& letter : lowered) {
    letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  }
  return lowered;
}

// `name` is in lower case. Empty when there is no such header.
std::string_view Header(std::string_view head, std::string_view name) {
  // The leading line end ties the name to the start of a line, so "upgrade" does not match inside
  // "x-upgrade", nor in the first line of the head.
  const std::string label = Format("\r\n{0}:", name);
  // Only the search uses the lowered copy. Lowering keeps the length, so the position also fits
  // `head`, and the value keeps its case.
  const size_t found = Lowered(head).find(label);
  const std::string_view rest = found == head.npos ? "" : head.substr(found + label.size());
  return Trim(rest.substr(0, rest.find("\r\n")));
}

bool IsUpgrade(std::string_view head) {
  // Connection may hold a list such as "keep-alive, Upgrade", so it is searched and not compared.
  return Lowered(Header(head, "upgrade")) == "websocket" &&
         Lowered(Header(head, "connection")).find("upgrade") != std::string::npos;
}

}  // namespace

Url Url::Parse(std::string_view text, std::string_view scheme) {
  const std::string start = Format("{0}://", scheme);
  // A blank or a line end would break out of the request's first line.
  const bool isOneWord = std::ranges::all_of(text, [](unsigned char c) { return c > ' '; });
  const std::string_view rest = text.substr(std::min(start.size(), text.size()));
  const std::string_view authority = rest.substr(0, rest.find_first_of("/?"));
  const std::string_view path = rest.substr(authority.size());

  // A closing bracket at the end means an IPv6 host without a port, whose last colon belongs to
  // the address.
  const size_t colon = authority.ends_with(']') ? authority.npos : authority.rfind(':');
  // A port that is no number becomes -1, which the range check below refuses.
  const int port =
      colon == authority.npos ? kDefaultPort : ParseInt(authority.substr(colon + 1)).value_or(-1);
  std::string_view host = authority.substr(0, colon);
  if (host.starts_with('[') && host.ends_with(']')) {
    host = host.substr(1, host.size() - 2);
  }
  if (!text.starts_with(start) || !isOneWord || host.empty() || !std::in_range<uint16_t>(port)) {
    throw std::invalid_argument(Format("not a {0} address: {1}", start, text));
  }
  // The request line needs a path that starts with a slash: "" becomes "/" and "?x=1" becomes
  // "/?x=1".
  return {std::string(authority), std::string(host), static_cast<uint16_t>(port),
          (path.starts_with('/') ? "" : "/") + std::string(path)};
}

IPEndPoint Url::Resolve() const {
  const std::vector<std::string> addresses = AddressesOf(host);
  if (addresses.empty()) {
    throw std::runtime_error("unknown host: " + host);
  }
  const auto isV4 = [](const std::string& address) { return address.find(':') == address.npos; };
  const auto v4 = std::ranges::find_if(addresses, isV4);
  return {v4 == addresses.end() ? addresses.front() : *v4, port};
}

bool ReadHead(CircularBuffer& received, std::string& head) {
  // A byte at a time, as frames may follow at once.
  for (uint8_t byte = 0; !head.ends_with("\r\n\r\n"); head.push_back(static_cast<char>(byte))) {
    if (head.size() > kLongestHead) {
      throw FormatError("the HTTP head is too long");
    }
    if (received.Read({&byte, 1}) == 0) {
      return false;
    }
  }
  return true;
}

std::string NewKey() {
  std::array<uint8_t, kKeyBytes> nonce{};
  if (RAND_bytes(nonce.data(), nonce.size()) != 1) {
    throw std::runtime_error("there is no source of random bytes");
  }
  return Base64(nonce);
}

std::string Request(const Url& url, std::string_view key) {
  return Format(
      "GET {0} HTTP/1.1\r\nHost: {1}\r\n{2}Sec-WebSocket-Key: {3}\r\n"
      "Sec-WebSocket-Version: 13\r\n\r\n",
      url.path, url.authority, kUpgradeHeaders, key);
}

void CheckAnswer(std::string_view head, std::string_view key) {
  if (!head.starts_with("HTTP/1.1 101") || !IsUpgrade(head) ||
      Header(head, "sec-websocket-accept") != ProofOf(key)) {
    throw FormatError(Format("the upgrade was not agreed: {0}", head.substr(0, head.find('\r'))));
  }
}

std::string_view PathOf(std::string_view head) {
  // For "GET /game?x=1 HTTP/1.1" the result is "/game". Without a blank, npos + 1 wraps to 0 and
  // the search starts at the front, so a bad head does not throw here.
  const std::string_view target = head.substr(head.find(' ') + 1);
  return target.substr(0, target.find_first_of(" ?\r"));
}

std::string Answer(std::string_view head) {
  const std::string_view key = Header(head, "sec-websocket-key");
  if (!head.starts_with("GET ") || !IsUpgrade(head) || key.empty() ||
      Header(head, "sec-websocket-version") != "13") {
    throw FormatError("the request is not a WebSocket upgrade");
  }
  return Format("HTTP/1.1 101 Switching Protocols\r\n{0}Sec-WebSocket-Accept: {1}\r\n\r\n",
                kUpgradeHeaders, ProofOf(key));
}

}  // namespace ZoModel::WebSocketHandshake
