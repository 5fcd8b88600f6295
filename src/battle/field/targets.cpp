/*
 * Takes targets from one node pool per template, records them by object id and gives their nodes
 * back when they leave. Spawn finds the route, leases a clone, starts its flight and records it;
 * the end of the route, a verdict or a clearing leads to Remove. When a pool reclaims a clone,
 * OnReclaimed drops its record. Freezing, thawing and rushing work on whatever is recorded at that
 * moment.
 */
#include "battle/field/targets.h"

#include "battle/field/coin_effects.h"
#include "battle/field/field_ids.h"
#include "core/log.h"
#include "shell/resources/kw_resources.h"
#include "ui/services/effect_component.h"
#include "ui/services/sound_component.h"
#include "ui/window/open.h"

namespace ZoHotfix {
namespace {

constexpr int kUnlistedPoolSize = 30;
// A speed of 100 is one point of the route in 0.05 s.
constexpr double kUsualSpeed = 100;
constexpr double kUsualStepSeconds = 0.05;

double StepSeconds(double speed) {
  // Speed 200 gives steps of 0.025 s, and speed 50 steps of 0.1 s. Zero, negative, infinite and
  // NaN speeds fall back to the usual step.
  const bool isUsable = std::isnormal(speed) && speed > 0;
  return kUsualStepSeconds / (isUsable ? speed / kUsualSpeed : 1);
}

}  // namespace

void Targets::InitAllPlanePool() {
  const std::pair<int, std::vector<std::string_view>> namesBySize[] = {
      {300, {"2", "2-1", "3", "4", "5"}},
      {200, {"6", "7"}},
      {100, {"8", "9", "10"}},
      {80, {"12", "15", "18"}},
      {50, {"20", "25", "30"}},
      {30, {"40", "50", "60"}},
      {20, {"70", "80", "90", "100"}},
      {10, {"120", "150", "200", "250", "300", "480", "600", "800", "1000"}},
      {10, {"heidong1", "heidong2", "heidong3"}},
      {3, {"worldboss1", "worldboss2", "worldboss3"}},
      {10,
       {"YaoQianShu", "GoldBaoZhu", "JuBaoPen", "special1", "special2", "special3", "Treasure"}},
  };
  for (const auto& [size, names] : namesBySize) {
    for (const std::string_view name : names) {
      AddPlaneToPool(Format("Templates/Plane/{0}", name), size);
    }
  }
}

NodePool& Targets::AddPlaneToPool(const std::string& path, int size) {
  // Makes an empty entry for a new path, which is filled below. The size counts only then; later
  // calls get the existing pool whatever size they pass.
  Ref<NodePool>& pool = PlaneObjectPool[CanonicalAssetPath(path)];
  if (!pool) {
    pool = NodePool::Create(KwResources::Load<Node>(path), {size, size}, view);
    pool->OnReclaim(this, &Targets::OnReclaimed);
  }
  return *pool;
}

// Left in place, the record would later take the clone away from its new target.
void Targets::OnReclaimed(Node clone) {
  // Relies on the clone bearing the object id as its name.
  PlaneZoDic.erase(clone.Name());
}

Ref<Plane> Targets::Spawn(const Actor_NewPlane& info) {
  // Before the clone is taken, which in a full pool costs a live target.
  auto route = routes.RouteOf(info);
  if (!route) {
    return nullptr;
  }
  const Lease lease = AddPlaneToPool(info.PlaneTemplate, kUnlistedPoolSize).Spawn();
  if (!lease.IsHeld() || !lease.GetNode().TryFind("Image")) {
    // A clone without an "Image" goes back too, or it would stay out of its pool for good.
    lease.GiveBack();
    Log::Error("飞机模型不存在    {0}", info.PlaneTemplate);
    return nullptr;
  }
  const Ref<Plane> plane = MakeRef<Plane>(info, lease);
  plane->Go.SetParent(view);
  plane->PlaneCore->Init(std::move(*route), StepSeconds(info.Speed));
  // Carries the id and looks the plane up when the route ends; a Ref here could keep the plane
  // alive through its own core.
  plane->PlaneCore->EndAction = {this, &Targets::RemoveById, info.ObjectId};
  PlaneZoDic[info.ObjectId] = plane;
  return plane;
}

void Targets::Remove(const Ref<Plane>& plane) {
  // Compares the plane itself, not just its id, so a late call with an old plane cannot remove a
  // newer one recorded under the same id.
  if (plane && Find(plane->ObjectId()) == plane) {
    plane->Dispose();
    PlaneZoDic.erase(plane->ObjectId());
  }
}

Ref<Plane> Targets::Find(const std::string& objectId) const {
  const auto found = PlaneZoDic.find(objectId);
  return found == PlaneZoDic.end() ? nullptr : found->second;
}

std::vector<Ref<Plane>> Targets::All() const {
  std::vector<Ref<Plane>> all;
  all.reserve(PlaneZoDic.size());
  for (const auto& [objectId, plane] : PlaneZoDic) {
    all.push_back(plane);
  }
  return all;
}

void Targets::ClearAllPlane(int level) {
  for (const Ref<Plane>& plane : All()) {
    if (plane->PlaneInfo.Level <= level) {
      CoinEffects::ShowExplosion(plane->Position());
      Remove(plane);
    }
  }
}

void Targets::RushOut() const {
  if (!IsWindowOpen(WinEnum::Win_RichGame)) {
    EffectFactory::ShowDiJiLaiXi({});
    PlaySound("warning");
  }
  for (const auto& [objectId, plane] : PlaneZoDic) {
    // Clear divides the steps to come by ten, 0.05 s to 0.005 s, and would do so again on a second
    // call. Frozen targets keep their pace.
    if (plane->PlaneCore->IsOnMove) {
      plane->PlaneCore->Clear();
    }
  }
}

void Targets::Freeze() const {
  for (const auto& [objectId, plane] : PlaneZoDic) {
    if (!PlaneIds::kFreezeProof.Contains(plane->PlaneId())) {
      plane->PlaneCore->IsOnMove = false;
    }
  }
}

void Targets::Thaw() const {
  for (const auto& [objectId, plane] : PlaneZoDic) {
    // A target without a route must stay unmoving: its first Step would find no next point and run
    // EndAction, which removes it.
    plane->PlaneCore->IsOnMove = plane->PlaneCore->HasRoute();
  }
}

}  // namespace ZoHotfix
