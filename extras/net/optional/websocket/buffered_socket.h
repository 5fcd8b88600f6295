// A TCP socket with a queue of bytes in each direction.
#pragma once

#include <string_view>

#include "core/namespaces.h"
#include "engine/socket/socket.h"
#include "net/framing/circular_buffer.h"

namespace ZoModel {

struct BufferedSocket {
  // Moves what has arrived into `received`. False once the connection has ended.
  bool Fill();
  // Sends as much of `unsent` as the socket takes. Throws when it fails.
  void Flush();
  void Queue(std::string_view text);
  // After sending what the socket takes at once, such as a refusal or a closing frame.
  void Close();

  Socket socket;
  CircularBuffer received;
  CircularBuffer unsent;
};

}  // namespace ZoModel
