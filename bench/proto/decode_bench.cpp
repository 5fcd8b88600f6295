// Decodes a group of 100 planes into a reused message, beside protoc's parser on the same bytes.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>

#include "game/battle.pb.h"
#include "proto/codec.h"
#include "proto/game/battle.h"
#include "proto/message_pool.h"

namespace {

constexpr int kPlanes = 100;
// Object ids that fit inside a std::string, and ids as long as a UUID.
constexpr int kShortId = 8;
constexpr int kLongId = 36;

size_t allocations = 0;

Proto::Bytes PlaneGroup(int planes, size_t idLength) {
  constexpr int64_t kNow = 638'000'000'000'000'000;
  constexpr int64_t kSecond = 10'000'000;
  ZoHotfix::Actor_NewPlaneGroup group{.ServerTime = kNow};
  for (int i = 1; i <= planes; ++i) {
    std::string id = std::to_string(i);
    id.resize(idLength, 'f');
    group.PlaneDatas.push_back({.PlaneId = 100 + i,
                                .PlaneTemplate = "Plane_" + std::to_string(i),
                                .RouteId = i,
                                .Speed = 80.5,
                                .StartTime = kNow + i * kSecond,
                                .EndTime = kNow + (i + 20) * kSecond,
                                .ObjectId = id,
                                .Level = i % 60 + 1});
  }
  return Proto::Encode(group);
}

void Measure(benchmark::State& state, auto decode) {
  // The steady state begins once the lists and the pool have their memory.
  decode();
  decode();
  const size_t before = allocations;
  for (auto _ : state) {
    decode();
    benchmark::ClobberMemory();
  }
  const size_t made = allocations - before;
  state.counters["allocations"] = {static_cast<double>(made), benchmark::Counter::kAvgIterations};
}

void Codec(benchmark::State& state) {
  const Proto::Bytes bytes = PlaneGroup(kPlanes, state.range());
  Proto::MessagePool pool;
  ZoHotfix::Actor_NewPlaneGroup group;
  Measure(state, [&] { Proto::Decode(bytes, group, &pool); });
}

void ProtocParser(benchmark::State& state) {
  const Proto::Bytes bytes = PlaneGroup(kPlanes, state.range());
  Protoc::Actor_NewPlaneGroup group;
  Measure(state, [&] {
    if (!group.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()))) {
      state.SkipWithError("protoc's parser refused the bytes");
    }
  });
}

// A small group and then a full one, so that most records pass through the pool.
void CodecWithChangingGroups(benchmark::State& state) {
  const Proto::Bytes small = PlaneGroup(kPlanes / 10, state.range());
  const Proto::Bytes full = PlaneGroup(kPlanes, state.range());
  Proto::MessagePool pool;
  ZoHotfix::Actor_NewPlaneGroup group;
  Measure(state, [&] {
    Proto::Decode(small, group, &pool);
    Proto::Decode(full, group, &pool);
  });
}

BENCHMARK(Codec)->Arg(kShortId)->Arg(kLongId);
BENCHMARK(ProtocParser)->Arg(kShortId)->Arg(kLongId);
BENCHMARK(CodecWithChangingGroups)->Arg(kShortId)->Arg(kLongId);

}  // namespace

void* operator new(size_t size) {
  ++allocations;
  if (void* memory = std::malloc(size)) {
    return memory;
  }
  throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
  std::free(memory);
}

void operator delete(void* memory, size_t) noexcept {
  std::free(memory);
}

BENCHMARK_MAIN();
