// The debug channel's TCP ends. On the wire a frame is its length (32 bits, big-endian), a message
// id (32 bits, little-endian) and its content. Both ends are polled once a frame.
#pragma once

#include <functional>
#include <map>

#include "core/namespaces.h"
#include "engine/kit/callback.h"
#include "engine/socket/socket.h"

namespace KwFramework {

inline constexpr const char* kLoopback = "127.0.0.1";

struct DebugFrame {
  int32_t id = 0;
  std::string content;
};

class DebugLink {
 public:
  // A frame that is longer, or too short for an id, is dropped, and the next one still arrives.
  static constexpr size_t kMaxFrameBytes = size_t{1} << 20;

  explicit DebugLink(Socket connected) : socket(std::move(connected)) {}

  bool IsOpen() const { return static_cast<bool>(socket); }
  void Send(const DebugFrame& frame);
  // Moves bytes both ways, and returns the frames that are now complete.
  std::vector<DebugFrame> Poll();

 private:
  void Flush();
  void CutFrames(std::vector<DebugFrame>& frames);

  Socket socket;
  std::string incoming;
  std::string outgoing;
  size_t bytesToDrop = 0;
};

// Answers requests by their id, on loopback only.
class DebugServer : public Shared {
 public:
  // An empty answer is not sent.
  using Processor = std::function<std::string(const std::string& content)>;

  // Port 0 takes a free one. Throws when the port is in use.
  void Listen(uint16_t port);
  // 0 until it listens.
  uint16_t Port() const { return listener ? listener.LocalEndPoint().Port : 0; }
  // An id keeps its first processor.
  void AddLogicProcess(int32_t id, Processor processor);

 private:
  void Poll();
  void Answer(DebugLink& link, const DebugFrame& request) const;

  Socket listener;
  std::map<int, DebugLink> links;
  int lastConnectionId = 0;
  std::map<int32_t, Processor> callbackMap;
};

}  // namespace KwFramework
