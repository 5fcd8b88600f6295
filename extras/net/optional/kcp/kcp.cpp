/*
 * Cuts messages into numbered segments, packs them into datagrams and puts the peer's segments
 * back in order. Send only queues: Update moves segments from `unsent` to `inFlight`, where they
 * stay until Input sees them acknowledged. In the other direction Input files data in `early`, the
 * unbroken run moves on to `ordered`, and Receive joins its fragments. Acknowledgements and
 * repeats also leave through Update alone, so it must be called regularly, with the same clock as
 * Input.
 */
#include "net/optional/kcp/kcp.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace ZoModel {
namespace {

using Command = KcpSegment::Command;

constexpr size_t kMostPayload = Kcp::kMtu - KcpSegment::kHeaderSize;

constexpr int32_t kFlushInterval = 10;
constexpr int32_t kFirstTimeout = 200;
constexpr int32_t kShortestTimeout = 30;
constexpr int32_t kLongestTimeout = 60'000;
constexpr uint32_t kProbeInterval = 1'000;

// How far `a` is past `b`, for times and numbers that wrap round.
int32_t Lead(uint32_t a, uint32_t b) {
  // Right while the two are less than 2^31 apart: Lead(2, 0xFFFFFFFF) is 3, and the reverse is -3.
  return static_cast<int32_t>(a - b);
}

}  // namespace

Kcp::Kcp(uint32_t conversation, std::function<void(Proto::ByteView)> output)
    : conversation(conversation), output(std::move(output)), timeout(kFirstTimeout) {}

void Kcp::Send(Proto::ByteView message) {
  // Rounds up, and gives an empty message one empty segment, so that it arrives as a message too.
  // One byte more than kMostPayload makes two segments, with `fragmentsLeft` 1 and 0.
  size_t left = std::max<size_t>(1, (message.size() + kMostPayload - 1) / kMostPayload);
  // The limit of 256 also keeps `fragmentsLeft` within its byte, as it then starts at 255 at most.
  if (left > kWindow) {
    throw std::length_error("the message is longer than the window");
  }
  while (left-- > 0) {
    const Proto::ByteView piece = message.first(std::min(message.size(), kMostPayload));
    message = message.subspan(piece.size());
    unsent.push_back(
        {.fragmentsLeft = static_cast<uint8_t>(left), .payload = {piece.begin(), piece.end()}});
  }
}

std::optional<Proto::Bytes> Kcp::Receive() {
  // A first segment with `fragmentsLeft` 2 needs three segments in the queue before the message is
  // whole.
  if (ordered.empty() || ordered.size() <= ordered.front().fragmentsLeft) {
    return std::nullopt;
  }
  // Checked before the segments are taken out: the peer may have been told of a full window and be
  // waiting for news.
  owesWindow = owesWindow || Room() == 0;
  Proto::Bytes message;
  for (int left = ordered.front().fragmentsLeft; left >= 0; --left) {
    const Proto::Bytes& piece = ordered.front().payload;
    message.insert(message.end(), piece.begin(), piece.end());
    ordered.pop_front();
  }
  PromoteArrivals();
  return message;
}

void Kcp::Input(Proto::ByteView datagram, uint32_t now) {
  while (std::optional<KcpSegment> segment = KcpSegment::Read(datagram)) {
    // Segments of every kind carry the peer's room and its first missing number. So a WindowTell
    // needs no branch below, and a lost Ack is made good by any later segment.
    peerRoom = segment->window;
    while (!inFlight.empty() && Lead(segment->firstMissing, inFlight.front().segment.number) > 0) {
      inFlight.pop_front();
    }
    if (segment->command == Command::Ack) {
      OnAck(*segment, now);
    } else if (segment->command == Command::Data) {
      OnData(std::move(*segment));
    } else if (segment->command == Command::WindowAsk) {
      owesWindow = true;
    }
  }
}

void Kcp::OnAck(const KcpSegment& ack, uint32_t now) {
  // `sentAt` is this end's own time, echoed from the copy that arrived, so a repeated segment
  // still gives a true sample. The cap keeps the estimator's sums small.
  if (const int32_t sample = Lead(now, ack.sentAt); sample >= 0) {
    MeasureRoundTrip(std::min(sample, kLongestTimeout));
  }
  auto sent = inFlight.begin();
  for (; sent != inFlight.end() && Lead(ack.number, sent->segment.number) > 0; ++sent) {
    // A copy that left after the acknowledged segment may still be on its way.
    sent->isOvertaken = sent->isOvertaken || Lead(ack.sentAt, sent->segment.sentAt) >= 0;
  }
  if (sent != inFlight.end() && sent->segment.number == ack.number) {
    inFlight.erase(sent);
  }
}

// The estimator of RFC 6298.
void Kcp::MeasureRoundTrip(int32_t sample) {
  // The jitter uses the old round trip, so it comes first. A first sample of 100 gives jitter 50
  // and a timeout of 300; a second of 140 gives jitter 47, round trip 105 and a timeout of 293.
  jitter = roundTrip ? (3 * jitter + std::abs(sample - *roundTrip)) / 4 : sample / 2;
  roundTrip = roundTrip ? (7 * *roundTrip + sample) / 8 : sample;
  timeout = std::clamp(*roundTrip + std::max(kFlushInterval, 4 * jitter), kShortestTimeout,
                       kLongestTimeout);
}

void Kcp::OnData(KcpSegment data) {
  const uint32_t number = data.number;
  const int32_t lead = Lead(number, firstMissing);
  // Too far ahead to keep. It gets no acknowledgement, so the peer still holds it and sends it
  // again.
  if (lead >= kWindow) {
    return;
  }
  // A repeat is acknowledged too: the first answer may have been lost.
  acks.push_back({.command = Command::Ack, .sentAt = data.sentAt, .number = number});
  if (lead >= 0) {
    early.try_emplace(number, std::move(data));
    PromoteArrivals();
  }
}

void Kcp::PromoteArrivals() {
  // A full `ordered` also holds back `firstMissing`, and with it the range of numbers that OnData
  // accepts, until Receive makes room.
  while (Room() > 0 && early.contains(firstMissing)) {
    ordered.push_back(std::move(early.extract(firstMissing++).mapped()));
  }
}

void Kcp::Update(uint32_t now) {
  if (flushedAt && now - *flushedAt < kFlushInterval) {
    return;
  }
  flushedAt = now;
  for (KcpSegment& ack : std::exchange(acks, {})) {
    Emit(ack);
  }
  if (std::exchange(owesWindow, false)) {
    EmitBare(Command::WindowTell);
  }
  ProbeWindow(now);
  Resend(now);
  SendFresh(now);
  // Emit sends only when the next segment no longer fits, so the last, partly filled datagram goes
  // out here.
  FinishDatagram();
}

// The peer tells when it has room again, but that word may be lost.
void Kcp::ProbeWindow(uint32_t now) {
  if (peerRoom > 0) {
    blockedAt.reset();
  } else if (!blockedAt) {
    // The first sight of a full window only starts the clock; the question follows after a second,
    // and again each second.
    blockedAt = now;
  } else if (now - *blockedAt >= kProbeInterval) {
    blockedAt = now;
    EmitBare(Command::WindowAsk);
  }
}

void Kcp::Resend(uint32_t now) {
  for (InFlight& sent : inFlight) {
    const bool isLate = now - sent.segment.sentAt >= sent.timeout;
    if (isLate) {
      // Grows for this segment alone: 200, 300, 450 and so on. A segment that was merely overtaken
      // keeps its timeout.
      sent.timeout = std::min<uint32_t>(sent.timeout * 3 / 2, kLongestTimeout);
    }
    if (std::exchange(sent.isOvertaken, false) || isLate) {
      sent.segment.sentAt = now;
      Emit(sent.segment);
    }
  }
}

void Kcp::SendFresh(uint32_t now) {
  const uint32_t oldest = inFlight.empty() ? nextNumber : inFlight.front().segment.number;
  // Counts the span of numbers, not the segments in flight, as the receiver's window starts at its
  // first missing number. With oldest 10, next 20 and room for 12, just 20 and 21 go out.
  for (; !unsent.empty() && nextNumber - oldest < std::min(peerRoom, kWindow); unsent.pop_front()) {
    inFlight.push_back({std::move(unsent.front()), timeout});
    KcpSegment& segment = inFlight.back().segment;
    segment.number = nextNumber++;
    segment.sentAt = now;
    Emit(segment);
  }
}

void Kcp::Emit(KcpSegment& segment) {
  if (datagram.size() + KcpSegment::kHeaderSize + segment.payload.size() > kMtu) {
    FinishDatagram();
  }
  segment.conversation = conversation;
  // Filled in at each sending, so that a repeat carries the present room and first missing number
  // too.
  segment.window = Room();
  segment.firstMissing = firstMissing;
  segment.AppendTo(datagram);
}

void Kcp::EmitBare(Command command) {
  KcpSegment segment{.command = command};
  Emit(segment);
}

void Kcp::FinishDatagram() {
  if (!datagram.empty()) {
    output(datagram);
    datagram.clear();
  }
}

}  // namespace ZoModel
