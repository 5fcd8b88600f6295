// One end of a KCP conversation: whole messages, in order, over datagrams that may be lost,
// repeated or reordered. It touches neither a socket nor a clock, and trades bandwidth for latency:
// there is no congestion window, and a segment is sent again as soon as a later one has overtaken
// it.
#pragma once

#include <deque>
#include <functional>
#include <map>

#include "net/optional/kcp/segment.h"

namespace ZoModel {

class Kcp {
 public:
  static constexpr size_t kMtu = 470;
  // In segments, for sending and for receiving.
  static constexpr uint16_t kWindow = 256;

  // `conversation` goes into what it sends. It accepts any, as each end writes its peer's number.
  // `output` is called by Update alone.
  Kcp(uint32_t conversation, std::function<void(Proto::ByteView)> output);

  // Throws when the message has more segments than the window.
  void Send(Proto::ByteView message);
  // The next whole message.
  std::optional<Proto::Bytes> Receive();

  // Times are in milliseconds and may wrap round. A datagram counts up to its first bad segment.
  void Input(Proto::ByteView datagram, uint32_t now);
  // Sends what is due, every 10 ms at most.
  void Update(uint32_t now);

  // The segments that are not yet sent or not yet acknowledged.
  size_t WaitingToSend() const { return unsent.size() + inFlight.size(); }

 private:
  struct InFlight {
    KcpSegment segment;
    uint32_t timeout = 0;
    bool isOvertaken = false;
  };

  void OnAck(const KcpSegment& ack, uint32_t now);
  void OnData(KcpSegment data);
  void MeasureRoundTrip(int32_t sample);
  void PromoteArrivals();
  uint16_t Room() const { return static_cast<uint16_t>(kWindow - ordered.size()); }

  void ProbeWindow(uint32_t now);
  void Resend(uint32_t now);
  void SendFresh(uint32_t now);
  void Emit(KcpSegment& segment);
  void EmitBare(KcpSegment::Command command);
  void FinishDatagram();

  const uint32_t conversation;
  const std::function<void(Proto::ByteView)> output;
  Proto::Bytes datagram;
  std::optional<uint32_t> flushedAt;

  std::deque<KcpSegment> unsent;
  // By rising number.
  std::deque<InFlight> inFlight;
  uint32_t nextNumber = 0;
  uint16_t peerRoom = kWindow / 2;
  // Since when the peer has had no room, or when it was last asked about it.
  std::optional<uint32_t> blockedAt;

  std::optional<int32_t> roundTrip;
  int32_t jitter = 0;
  uint32_t timeout;

  // What has come ahead of a missing segment, and what has none missing before it.
  std::map<uint32_t, KcpSegment> early;
  std::deque<KcpSegment> ordered;
  uint32_t firstMissing = 0;
  std::vector<KcpSegment> acks;
  bool owesWindow = false;
};

}  // namespace ZoModel
