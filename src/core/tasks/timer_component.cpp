#include "core/tasks/timer_component.h"

#include "core/components/game.h"
#include "core/helpers/id_generater.h"
#include "core/helpers/time_helper.h"

namespace ZoModel {

ZoTask<> TimerComponent::WaitAsync(int64_t milliseconds, const CancellationToken& token) {
  // The length may come from a server.
  const int64_t now = TimeHelper::Now();
  const int64_t longest = std::numeric_limits<int64_t>::max() - now;
  return WaitTillAsync(now + std::min(milliseconds, longest), token);
}

ZoTask<> TimerComponent::WaitTillAsync(int64_t tillTime, const CancellationToken& token) {
  const int64_t id = IdGenerater::GenerateId();
  const ZoTaskCompletionSource<> source;
  timers.insert_or_assign(id, source);
  timeId.Add(tillTime, id);
  token.Register({this, &TimerComponent::Remove, id});
  return source.Task();
}

void TimerComponent::Update() {
  if (timeId.Count() == 0) {
    return;
  }
  // All are collected before any fires, so that a wait begun in this pass does not end in it.
  const int64_t now = TimeHelper::Now();
  dueIds.clear();
  while (timeId.Count() > 0 && timeId.FirstKey() <= now) {
    const std::vector<int64_t>& ids = timeId.First().second;
    dueIds.insert(dueIds.end(), ids.begin(), ids.end());
    timeId.Remove(timeId.FirstKey());
  }
  for (size_t i = 0; i < dueIds.size(); ++i) {
    if (const auto timer = timers.extract(dueIds[i])) {
      Guarded([&] { timer.mapped().SetResult(); });
    }
  }
}

void TimerComponent::Remove(int64_t id) {
  // Extracted first: the flow that goes with the timer may use this component as it unwinds.
  const auto removed = timers.extract(id);
}

void TimerComponent::OnDispose() {
  timeId.Clear();
  const auto dropped = std::exchange(timers, {});
}

ZoTask<> Delay(int64_t milliseconds, const CancellationToken& token) {
  return Game::Scene()->GetComponent<TimerComponent>()->WaitAsync(milliseconds, token);
}

}  // namespace ZoModel
