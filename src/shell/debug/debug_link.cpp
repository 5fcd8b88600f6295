/*
 * Carries framed messages over a non-blocking socket and answers them by id. Each Poll of a link
 * sends leftover bytes, reads one batch into incoming and lets CutFrames take the whole frames out
 * of it, while an unfinished one stays for later polls. An empty socket marks a closed link,
 * whether the peer left, an error came or too much was left unsent. The server polls its links in
 * turn, passes their frames to Answer and removes closed links last.
 */
#include "shell/debug/debug_link.h"

#include <array>

#include "core/text/format.h"
#include "engine/console.h"
#include "engine/frame.h"

namespace KwFramework {

namespace {

constexpr size_t kWordBytes = 4;
constexpr size_t kBytesPerPoll = size_t{64} << 10;
constexpr int kBacklog = 4;
// A peer that asks and never reads is cut off here.
constexpr size_t kMaxUnsentBytes = 16 * DebugLink::kMaxFrameBytes;

uint32_t ReadLittleEndian(std::string_view bytes) {
  uint32_t word = 0;
  for (size_t i = 0; i < kWordBytes; ++i) {
    // Without the step through uint8_t, a byte from 0x80 up would be negative where char is
    // signed.
    word |= uint32_t{static_cast<uint8_t>(bytes[i])} << (8 * i);
  }
  return word;
}

void AppendLittleEndian(std::string& bytes, uint32_t word) {
  for (size_t i = 0; i < kWordBytes; ++i) {
    bytes += static_cast<char>(word >> (8 * i));
  }
}

}  // namespace

void DebugLink::Send(const DebugFrame& frame) {
  // The length counts the id but not itself: the content "hi" gives 4 + 2 = 6, and ten bytes go
  // out.
  const size_t length = kWordBytes + frame.content.size();
  if (length > kMaxFrameBytes) {
    Console::Error(Format("调试消息过长,已丢弃:{0}", frame.id));
    return;
  }
  // Swapped and then written low byte first, the length leaves high byte first: 6 goes out as 00
  // 00 00 06.
  AppendLittleEndian(outgoing, __builtin_bswap32(static_cast<uint32_t>(length)));
  AppendLittleEndian(outgoing, static_cast<uint32_t>(frame.id));
  outgoing += frame.content;
  Flush();
}

std::vector<DebugFrame> DebugLink::Poll() {
  std::vector<DebugFrame> frames;
  Flush();
  if (!socket) {
    return frames;
  }
  std::array<uint8_t, kBytesPerPoll> bytes;
  const auto [error, count] = socket.Receive(bytes);
  // Success without bytes means that the peer has closed, so it ends the link as an error does.
  // WouldBlock leaves the link open.
  if (error == SocketError::Success && count > 0) {
    incoming.append(bytes.begin(), bytes.begin() + count);
    CutFrames(frames);
  } else if (error != SocketError::WouldBlock) {
    socket = {};
  }
  return frames;
}

void DebugLink::Flush() {
  if (socket && !outgoing.empty()) {
    const auto [error, count] =
        socket.Send({reinterpret_cast<const uint8_t*>(outgoing.data()), outgoing.size()});
    outgoing.erase(0, count);
    const bool isBroken = error != SocketError::Success && error != SocketError::WouldBlock;
    if (isBroken || outgoing.size() > kMaxUnsentBytes) {
      socket = {};
    }
  }
}

void DebugLink::CutFrames(std::vector<DebugFrame>& frames) {
  std::string_view rest = incoming;
  while (true) {
    // The count outlives the call, so an oversized frame is discarded over several polls and never
    // gathers in incoming.
    const size_t dropped = std::min(bytesToDrop, rest.size());
    rest.remove_prefix(dropped);
    bytesToDrop -= dropped;
    if (rest.size() < kWordBytes) {
      break;
    }
    const size_t length = __builtin_bswap32(ReadLittleEndian(rest));
    if (length >= kWordBytes && length <= kMaxFrameBytes) {
      const std::string_view body = rest.substr(kWordBytes, length);
      // The length word stays in rest as well, so the next call reads this frame again from its
      // start.
      if (body.size() < length) {
        break;
      }
      frames.push_back(
          {static_cast<int32_t>(ReadLittleEndian(body)), std::string(body.substr(kWordBytes))});
    }
    // Covers the length word and the frame, whether taken or refused: length 6 drops 10 bytes, a
    // refused length 2 drops 6.
    bytesToDrop = kWordBytes + length;
  }
  incoming.erase(0, incoming.size() - rest.size());
}

void DebugServer::Listen(uint16_t port) {
  listener = Socket::Listen({kLoopback, port}, kBacklog);
  EveryFrame(FramePhase::Io, {this, &DebugServer::Poll});
}

void DebugServer::AddLogicProcess(int32_t id, Processor processor) {
  callbackMap.try_emplace(id, std::move(processor));
}

void DebugServer::Poll() {
  Socket accepted;
  IPEndPoint remote;
  if (listener.Accept(accepted, remote) == SocketError::Success) {
    links.emplace(++lastConnectionId, std::move(accepted));
    Console::Info(Format("调试器客户端连接成功：{0}", lastConnectionId));
  }
  for (auto& [id, link] : links) {
    for (const DebugFrame& request : link.Poll()) {
      Guarded([&] { Answer(link, request); });
    }
    if (!link.IsOpen()) {
      Console::Info(Format("调试器客户端断开连接：{0}", id));
    }
  }
  // Erasing inside the loop above would invalidate its iterator.
  std::erase_if(links, [](const auto& entry) { return !entry.second.IsOpen(); });
}

void DebugServer::Answer(DebugLink& link, const DebugFrame& request) const {
  if (const auto found = callbackMap.find(request.id); found != callbackMap.end()) {
    if (std::string answer = found->second(request.content); !answer.empty()) {
      link.Send({request.id, std::move(answer)});
    }
  }
}

}  // namespace KwFramework
