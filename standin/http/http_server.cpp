/*
 * Serves files and routes over loopback and can spoil chosen answers. The constructor binds the
 * port and starts a listener thread, whose workers pass each request to Answer. That records it,
 * takes the body from a route or else from a file, and lastly applies the change set for the path.
 * Routes, changes and the record are shared with the callers' threads, so they are touched only
 * under the mutex.
 */
#include "standin/http/http_server.h"

#include <fmt/format.h>
#include <httplib.h>

#include <fstream>
#include <sstream>
#include <utility>

namespace Server {

namespace {

constexpr const char* kLoopback = "127.0.0.1";
constexpr const char* kContentType = "application/octet-stream";
// The rest of a package, such as the local settings, is not for the network.
constexpr std::string_view kFilesPath = "/Android/";
constexpr size_t kWorkers = 2;
// Bounds the record when nobody collects it; later requests are still answered, just not kept.
constexpr size_t kRequestsKept = 4096;
constexpr int kNotFound = 404;

void Send(HttpAnswer answer, httplib::Response& response) {
  response.status = answer.status;
  if (!answer.cutAfter) {
    response.set_content(answer.body, kContentType);
    return;
  }
  // The full size is announced, but the provider writes only the first part and returns false,
  // which makes the library drop the connection. With a body of 100 bytes and a cut after 30, the
  // client is promised 100 and gets 30.
  response.set_content_provider(
      answer.body.size(), kContentType,
      [sent = answer.body.substr(0, *answer.cutAfter)](size_t, size_t, httplib::DataSink& sink) {
        sink.write(sent.data(), sent.size());
        return false;
      });
}

uint16_t Bind(httplib::Server& server, uint16_t port) {
  // The library's own options would let a second server share the port unnoticed.
  server.set_socket_options([](socket_t socket) {
    const int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  if (port == 0) {
    if (const int free = server.bind_to_any_port(kLoopback); free > 0) {
      return static_cast<uint16_t>(free);
    }
  } else if (server.bind_to_port(kLoopback, port)) {
    return port;
  }
  throw std::runtime_error(fmt::format("cannot listen on port {}: it is in use", port));
}

}  // namespace

HttpServer::HttpServer(uint16_t wantedPort, std::filesystem::path files,
                       std::recursive_mutex& stateMutex)
    : mutex(stateMutex), folder(std::move(files)), server(std::make_unique<httplib::Server>()) {
  const auto handle = [this](const httplib::Request& request, httplib::Response& response) {
    // When a field is repeated, the map keeps its first value.
    Send(Answer({.method = request.method,
                 .path = request.path,
                 .fields = {request.params.begin(), request.params.end()},
                 .body = request.body}),
         response);
  };
  server->Get(".*", handle).Post(".*", handle);
  server->new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
  server->set_tcp_nodelay(true);
  // An idle connection would tie up a worker.
  server->set_keep_alive_max_count(1);
  // Bound on the caller's thread, before the listener exists, so that a failure reaches the caller
  // as an exception and leaves no thread to join.
  port = Bind(*server, wantedPort);

  listener = std::thread([this] { server->listen_after_bind(); });
  // Until then stop() would do nothing.
  while (!server->is_running()) {
    std::this_thread::yield();
  }
}

// The calling thread must not hold the mutex: a worker waiting for it in Answer could not finish,
// and the join would never return.
HttpServer::~HttpServer() {
  server->stop();
  listener.join();
}

std::string HttpServer::Url() const {
  return fmt::format("http://{}:{}", kLoopback, port);
}

void HttpServer::Route(std::string path, Handler handler) {
  const std::lock_guard lock(mutex);
  routes[std::move(path)] = std::move(handler);
}

void HttpServer::Fail(std::string path, int status) {
  // Assigns a whole new answer, so the body and any cut from the route are gone too. Cut, by
  // contrast, keeps the real answer and limits only how much of it is sent.
  Tamper(std::move(path), [status](HttpAnswer& answer) { answer = {.status = status}; });
}

void HttpServer::Cut(std::string path, size_t afterBytes) {
  Tamper(std::move(path), [afterBytes](HttpAnswer& answer) { answer.cutAfter = afterBytes; });
}

void HttpServer::Replace(std::string path, std::string body) {
  Tamper(std::move(path),
         [body = std::move(body)](HttpAnswer& answer) { answer = {.body = body}; });
}

void HttpServer::Restore(const std::string& path) {
  const std::lock_guard lock(mutex);
  changes.erase(path);
}

std::vector<HttpRequest> HttpServer::TakeRequests() {
  const std::lock_guard lock(mutex);
  return std::exchange(requests, {});
}

void HttpServer::Tamper(std::string path, Change change) {
  const std::lock_guard lock(mutex);
  // One change per path: a Cut after a Fail replaces it rather than adding to it.
  changes[std::move(path)] = std::move(change);
}

HttpAnswer HttpServer::Answer(const HttpRequest& request) {
  // Held while the route's handler runs. The mutex is recursive, so a handler may itself call
  // Route or Fail.
  const std::lock_guard lock(mutex);
  if (requests.size() < kRequestsKept) {
    requests.push_back(request);
  }
  const auto route = routes.find(request.path);
  HttpAnswer answer = route != routes.end() ? route->second(request) : AnswerWithFile(request.path);
  // Applied last, so a route's handler has had its effects even when the client is then sent a
  // failure.
  if (const auto change = changes.find(request.path); change != changes.end()) {
    change->second(answer);
  }
  return answer;
}

HttpAnswer HttpServer::AnswerWithFile(const std::string& path) const {
  // Without relative_path the leading slash would make the path absolute, and joining it would
  // discard the folder. "/Android/a.bin" becomes Android/a.bin below the folder.
  const std::filesystem::path file = folder / std::filesystem::path(path).relative_path();
  std::error_code ignored;
  if (!path.starts_with(kFilesPath) || path.find("..") != std::string::npos ||
      !is_regular_file(file, ignored)) {
    return {.status = kNotFound};
  }
  std::ostringstream content;
  content << std::ifstream(file, std::ios::binary).rdbuf();
  return {.body = std::move(content).str()};
}

}  // namespace Server
