// The stand-in's HTTP side: the files of a folder, and the routes that features add.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace Server {

struct HttpRequest {
  std::string method;
  std::string path;
  // The query's and the form's fields.
  std::map<std::string, std::string> fields;
  std::string body;
};

struct HttpAnswer {
  int status = 200;
  std::string body;
  // Announces the whole body, sends this many bytes and hangs up.
  std::optional<size_t> cutAfter;
};

// Listens on loopback and answers from threads of its own.
class HttpServer {
 public:
  using Handler = std::function<HttpAnswer(const HttpRequest&)>;

  // Port 0 takes a free one. Throws when the port is in use. Handlers run with `stateMutex` held,
  // so they may touch whatever else it guards.
  HttpServer(uint16_t wantedPort, std::filesystem::path files, std::recursive_mutex& stateMutex);
  ~HttpServer();

  uint16_t Port() const { return port; }
  // "http://127.0.0.1:8760"
  std::string Url() const;

  // Answers GET and POST requests for exactly this path, ahead of any file.
  void Route(std::string path, Handler handler);

  // --- For tests. Each holds for a path until it is restored. ---

  void Fail(std::string path, int status = 500);
  void Cut(std::string path, size_t afterBytes);
  void Replace(std::string path, std::string body);
  void Restore(const std::string& path);
  // What has arrived since the last call.
  std::vector<HttpRequest> TakeRequests();

 private:
  using Change = std::function<void(HttpAnswer&)>;

  HttpAnswer Answer(const HttpRequest& request);
  HttpAnswer AnswerWithFile(const std::string& path) const;
  void Tamper(std::string path, Change change);

  std::recursive_mutex& mutex;
  std::filesystem::path folder;
  std::map<std::string, Handler> routes;
  std::map<std::string, Change> changes;
  std::vector<HttpRequest> requests;
  std::unique_ptr<httplib::Server> server;
  uint16_t port = 0;
  std::thread listener;
};

}  // namespace Server
