/*
 * Answers the soldier's and the weapons' questions by forwarding them to whichever game
 * controller, camera and map are current at the moment of the call. The object registers itself
 * under both of its interfaces when built and withdraws from both when destroyed. It keeps no
 * scene pointers, so each call looks its target up again; when that target is absent, commands do
 * nothing and queries give an empty or false answer.
 */
#include "bot/StageRunServices.h"

#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "gameplay/GameController.h"
#include "level/CameraFollow.h"
#include "level/Map.h"
#include "level/SlowMotion.h"
#include "profile/static/GameData.h"
#include "profile/static/GameResourcesUtils.h"

namespace game {

StageRunServices::StageRunServices() {
    DevazRun::SetCurrent(this);
    CombatServices::SetCurrent(this);
}

StageRunServices::~StageRunServices() {
    DevazRun::ClearCurrent(this);
    CombatServices::ClearCurrent(this);
}

GameMode StageRunServices::RunMode() const {
    return GameData::Instance().mode;
}
GameMode StageRunServices::Mode() const {
    return RunMode();
}

bool StageRunServices::IsKnownGun(int gunId) const {
    // The sign is tested first, so a negative id never reaches the prefab lookup.
    return gunId >= 0 &&
           engine::Resources::Exists(GameResourcesUtils::GetGunPrefab(gunId), engine::ResourceKind::Template);
}

void StageRunServices::SetPaused(bool paused) {
    if (GameController* gc = GameController::Current()) gc->IsPaused = paused;
}

void StageRunServices::SetActiveAllUnits(bool active) {
    if (GameController* gc = GameController::Current()) gc->SetActiveAllUnits(active);
}

void StageRunServices::ShowSlowMotion(float seconds) {
    CameraFollow* cam = CameraFollow::Current();
    // Two things may be absent here, the camera or its slow motion; either one drops the request.
    if (SlowMotion* slow = cam != nullptr ? cam->slowMotion() : nullptr) slow->Show(seconds);
}

void StageRunServices::ResetCameraToPlayer(engine::GameObject* player) {
    if (CameraFollow* cam = CameraFollow::Current()) cam->ResetCameraToPlayer(player);
}

std::optional<engine::Vector2> StageRunServices::SpawnAndEndX() const {
    GameController* gc = GameController::Current();
    Map* map = gc != nullptr ? gc->CampaignMap() : nullptr;
    if (map == nullptr) return std::nullopt;
    // Not a point: x holds the spawn's x and y holds the map end's x, so both values are
    // horizontal.
    return engine::Vector2{map->playerSpawnPoint.x, map->mapEndPoint.x};
}

std::optional<CameraEdges> StageRunServices::Edges() const {
    CameraFollow* cam = CameraFollow::Current();
    if (cam == nullptr || cam->left() == nullptr || cam->right() == nullptr) return std::nullopt;
    return CameraEdges{cam->left()->transform().position().x, cam->right()->transform().position().x,
                       cam->bottom()->transform().position().y, cam->top()->transform().position().y};
}

void StageRunServices::AddShake(float amount, float duration) {
    if (CameraFollow* cam = CameraFollow::Current()) cam->AddShake(amount, duration);
}

bool StageRunServices::IsFreezeAllUnits() const {
    GameController* gc = GameController::Current();
    // Without a controller, units count as not frozen.
    return gc != nullptr && gc->IsFreezeAllUnits();
}

}  // namespace game
