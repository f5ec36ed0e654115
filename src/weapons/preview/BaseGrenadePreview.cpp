/*
 * Throws a preview grenade and turns its first contact that counts into one blast, either at once
 * or after the fuse. Active readies a reused object and pushes it, OnCollisionEnter2D picks the
 * route, and Explode looks for victims, posts the event, stores the grenade and shows the impact.
 * The flag isExploding is set by the first such contact and cleared only by the next Active, which
 * keeps collisions from starting a second blast in the same throw.
 */
#include "weapons/preview/BaseGrenadePreview.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/JsonUtil.h"
#include "foundation/EventDispatcher.h"
#include "foundation/StaticValue.h"
#include "profile/static/GameData.h"
#include "weapons/grenades/BaseGrenade.h"
#include "weapons/preview/PoolingPreviewController.h"

namespace game {

namespace {
// A grenade asset that cannot be read still blasts this far.
constexpr float kFallbackRadius = 1.5f;
}  // namespace

void BaseGrenadePreview::Configure(const engine::Json& f) {
    id = engine::Read<int>(f, "id", id);
    StaticValue::Init();
    layerVictim = engine::ReadLayerMask(f, "layerVictim", layerVictim);
}

void BaseGrenadePreview::Awake() {
    rigid_ = GetComponent<engine::Rigidbody2D>();
    const GameData& data = GameData::Instance();
    // Stats assigned beforehand are kept; otherwise those of level 1 are looked up by id.
    if (baseStats == nullptr && data.staticGrenadeData) baseStats = data.staticGrenadeData->GetBaseStats(id, 1);
}

float BaseGrenadePreview::Radius() const {
    return baseStats != nullptr && baseStats->Radius() > 0 ? baseStats->Radius() : kFallbackRadius;
}

void BaseGrenadePreview::Active(engine::Vector2 startPoint, engine::Vector2 impulse, engine::GameObject* parent) {
    isExploding = false;
    gameObject()->SetParent(parent, false);
    transform().SetPosition(startPoint);
    transform().SetRotation(0);
    gameObject()->SetActive(true);
    if (rigid_ != nullptr) {
        // An impulse adds to the velocity the body already has, so motion left from the previous
        // throw is removed first.
        rigid_->SetVelocity({0, 0});
        rigid_->SetAngularVelocity(0);
        rigid_->AddForce(impulse, engine::ForceMode2D::Impulse);
    }
}

void BaseGrenadePreview::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (isExploding) return;
    const GrenadeContact contact = GrenadeContactWith(collision.gameObject());
    if (contact == GrenadeContact::Ignore) return;
    // Set before the route is chosen: once the fuse burns, later contacts are ignored, and even
    // striking the dummy does not shorten the wait.
    isExploding = true;
    if (contact == GrenadeContact::Explode)
        Explode();
    else
        StartCoroutine(Fuse(), "Fuse");
}

engine::Coroutine BaseGrenadePreview::Fuse() {
    co_await engine::Wait(kFuse);
    Explode();
}

void BaseGrenadePreview::Explode() {
    if (!gameObject()->activeInHierarchy()) return;
    ++explosions;
    // Copied now because the grenade is back in its pool by the time the impact is spawned at this
    // point.
    const engine::Vector2 at = transform().position();
    engine::Collider2D* victims[kVictimSlots] = {};
    int found = gameObject()->scene()->Service<engine::PhysicsWorld>().OverlapCircleAll(at, Radius(), layerVictim,
                                                                                        victims, kVictimSlots);
    // Only whether something was found matters, so the limit of ten slots does not change the
    // result.
    if (found > 0) EventDispatcher::Instance().PostEvent<EventID::PreviewDummyTakeDamage>();
    PoolingPreviewController* pools = PoolingPreviewController::Of(*gameObject()->scene());
    Deactive();
    if (pools != nullptr) pools->SpawnImpact(EffectObjectName::BulletImpactExplodeLarge, at);
}

void BaseGrenadePreview::Deactive() {
    // A fuse still waiting has to end here, or it could go off during the next throw of the same
    // object.
    StopAllCoroutines();
    if (PoolingPreviewController* pools = PoolingPreviewController::Of(*gameObject()->scene()))
        pools->StoreGrenade(this);
    else
        gameObject()->SetActive(false);
}

}  // namespace game
