// Turns WebSocket frames into messages and back, between two queues of bytes. It answers pings and
// closes by itself.
#pragma once

#include <optional>
#include <string_view>

#include "net/framing/circular_buffer.h"
#include "proto/codec.h"

struct wslay_event_context;

namespace ZoModel {

class WebSocketFrames {
 public:
  enum class Role { Client, Server };
  enum class Status { Open, ClosedByPeer, TooBig, Malformed };
  enum class CloseCode : uint16_t { Normal = 1000, TooBig = 1009 };

  WebSocketFrames(Role role, CircularBuffer& received, CircularBuffer& unsent);
  WebSocketFrames(const WebSocketFrames&) = delete;
  ~WebSocketFrames();

  // Empties `received`, and returns the messages that it completed.
  std::vector<Proto::Bytes> Read();
  // What, if anything, has ended the reading.
  Status GetStatus() const;

  // Neither adds anything after a close.
  void Write(Proto::ByteView message);
  void Close(CloseCode code, std::string_view reason = {});

 private:
  struct Callbacks;

  CircularBuffer& received;
  CircularBuffer& unsent;
  std::vector<Proto::Bytes> messages;
  wslay_event_context* context = nullptr;
};

}  // namespace ZoModel
