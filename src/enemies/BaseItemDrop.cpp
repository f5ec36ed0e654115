/*
 * Takes a pickup from placement to at most one collection and back to its controller for reuse.
 * Active opens the cycle by clearing the collected flag, and Deactive closes it. Solid contact,
 * trigger contact and a distance test in FixedUpdate all lead to Collect, where the flag lets only
 * the first through. Coins add a jump, a flashing timeout and an optional flight to the player;
 * guns show their own image and leave when a wave completes.
 */
#include "enemies/BaseItemDrop.h"

#include <nlohmann/json.hpp>

#include "enemies/EnemyServices.h"
#include "enemies/ItemDropController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/JsonUtil.h"
#include "foundation/EventDispatcherExtension.h"
#include "foundation/StaticValue.h"
#include "profile/static/GameResourcesUtils.h"
#include "units/BaseUnit.h"

namespace game {

void BaseItemDrop::Awake() {
    rigid_ = GetComponent<engine::Rigidbody2D>();
    col_ = GetComponent<engine::Collider2D>();
    spr_ = gameObject()->GetComponentInChildren<engine::SpriteRenderer>(true);
}

// The collider that was touched may sit on a child, so the tag is read from the topmost parent.
bool BaseItemDrop::IsPlayer(const engine::GameObject* object) {
    if (object == nullptr) return false;
    const engine::GameObject* root = object;
    while (root->parent() != nullptr) root = root->parent();
    return root->CompareTag(StaticValue::TAG_PLAYER);
}

void BaseItemDrop::Active(const ItemDropData& d, engine::Vector2 position) {
    data = d;
    collected_ = false;
    transform().SetPosition(position);
    transform().SetLocalZ(0);
    // Undoes the disabling done by Deactive at the end of the previous use.
    if (col_ != nullptr) col_->SetEnabled(true);
    gameObject()->SetActive(true);
}

void BaseItemDrop::Deactive() {
    // Set for a timeout too, so a late contact or reach test cannot collect a pickup that has
    // already left.
    collected_ = true;
    // Stops a coin's delayed magnet from firing during its next use. This literal has to stay
    // equal to the coin's methodNameAutoMove.
    CancelInvoke("ActiveAutoMove");
    if (col_ != nullptr) col_->SetEnabled(false);
    gameObject()->SetActive(false);
    // Handed back last, once it is hidden and its collider is off.
    ItemDropController::Current().Store(this);
}

void BaseItemDrop::Collect() {
    if (collected_ || !gameObject()->activeInHierarchy()) return;
    // Raised before the event is posted, so a listener that causes another contact cannot collect
    // it twice.
    collected_ = true;
    // Listeners get a copy, which stays the same even if one of them changes this pickup.
    ItemDropData given = data;
    PostEvent<EventID::GetItemDrop>(this, given);
    Deactive();
}

void BaseItemDrop::FixedUpdate() {
    if (collected_) return;
    BaseUnit* player = EnemyServices::Current().Player();
    if (player == nullptr || player->isDead) return;
    engine::Vector2 d = player->BodyCenterPoint().position() - transform().position();
    // Squares are compared to avoid a root: the reach of 0.8 gives 0.64, so an offset of (0.5,
    // 0.6) collects with 0.61 and (0.6, 0.6) does not with 0.72.
    if (d.x * d.x + d.y * d.y <= kReach * kReach) Collect();
}

void BaseItemDrop::OnCollisionEnter2D(const engine::Collision2D& collision) {
    // The collider's present mode decides which callback counts: this one while it is solid, the
    // trigger one once a coin is drawn to the player.
    if (col_ != nullptr && !col_->isTrigger() && IsPlayer(collision.gameObject())) Collect();
}

void BaseItemDrop::OnTriggerEnter2D(engine::Collider2D& other) {
    if (col_ != nullptr && col_->isTrigger() && IsPlayer(other.gameObject())) Collect();
}

// ---- coins ----

void ItemDropCoin::Active(const ItemDropData& d, engine::Vector2 position) {
    BaseItemDrop::Active(d, position);
    // Coins are reused, so the flags and timers of the last use must be cleared.
    flagFlash = isAutoMoveToPlayer = false;
    timerDisappear = timerFlash = 0;
    // The last use may have ended in the invisible half of a flash.
    if (engine::SpriteRenderer* s = spr()) s->SetColor(engine::Color::White());
    if (engine::Rigidbody2D* rb = rigid()) {
        // The magnet leaves the body kinematic; it must be dynamic again for the impulse and the
        // fall.
        rb->SetBodyType(engine::RigidbodyType2D::Dynamic);
        rb->SetVelocity({0, 0});
        engine::Random& r = engine::Random::Gameplay();
        // With a fixed step of 0.02 s these ranges become impulses of -1.6 to 1.6 sideways and 4
        // to 5 upwards.
        float x = r.Range(-80.0f, 80.0f);
        float y = r.Range(200.0f, 250.0f);
        // A force for one physics step: the pieces jump apart.
        rb->AddForce({x * engine::Time::fixedDeltaTime(), y * engine::Time::fixedDeltaTime()},
                     engine::ForceMode2D::Impulse);
    }
    if (engine::Collider2D* c = col()) c->SetIsTrigger(false);
    if (EnemyServices::Current().IsAutoCollectCoin())
        Invoke(methodNameAutoMove, kMagnetDelay, [this] { ActiveAutoMove(); });
}

void ItemDropCoin::ActiveAutoMove() {
    if (engine::Rigidbody2D* rb = rigid()) {
        // Update now sets the position itself, so gravity and leftover speed must not pull against
        // it; the trigger mode below lets the coin pass through the ground.
        rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
        rb->SetVelocity({0, 0});
    }
    if (engine::Collider2D* c = col()) c->SetIsTrigger(true);
    isAutoMoveToPlayer = true;
}

void ItemDropCoin::Update() {
    if (IsCollected()) return;
    float dt = engine::Time::deltaTime();
    // A coin in flight returns before the timers below, so it neither flashes nor expires.
    if (isAutoMoveToPlayer) {
        BaseUnit* player = EnemyServices::Current().Player();
        if (player == nullptr) return;
        engine::Vector2 to = player->BodyCenterPoint().position();
        engine::Vector2 p = transform().position();
        engine::Vector2 d = to - p;
        float step = kMagnetSpeed * dt;
        transform().SetLocalZ(0);
        // At 25 units a second and a frame of 0.02 s the step is 0.5: a coin 0.4 away arrives, one
        // 3 away moves 0.5 closer. The test prevents overshooting and keeps a zero distance from
        // being normalized.
        if (d.Magnitude() <= step) {
            // Arrived: collected even if no contact is reported (a kinematic coin meets a
            // kinematic rider without one).
            transform().SetPosition(to);
            Collect();
            return;
        }
        transform().SetPosition(p + d.Normalized() * step);
        return;
    }
    timerDisappear += dt;
    if (timerDisappear >= kTimeDisappear) {
        timerDisappear = 0;
        // An expired coin leaves without posting GetItemDrop.
        Deactive();
        return;
    }
    // Flashing runs from second 4 until the coin expires at second 7.
    if (timerDisappear >= kTimeFlash) flagFlash = true;
    if (flagFlash) {
        timerFlash += dt;
        if (timerFlash > kFlashInterval) {
            timerFlash = 0;
            // The exact comparison works because alpha starts at 1 and is only ever set to 0 or 1
            // here.
            if (engine::SpriteRenderer* s = spr()) s->SetAlpha(s->color.a == 1 ? 0 : 1);
        }
    }
}

// ---- guns ----

void ItemDropGun::Configure(const engine::Json& f) {
    gunImageName = engine::Read<std::string>(f, "gunImage", gunImageName);
}

void ItemDropGun::Awake() {
    BaseItemDrop::Awake();
    if (engine::GameObject* g = gameObject()->FindDescendant(gunImageName))
        gunImage_ = g->GetComponent<engine::SpriteRenderer>();
    RegisterListener<EventID::CompleteWave>(this, [this] {
        // The listener stays registered while the gun waits in store; without this test a stored
        // gun would be stored a second time.
        if (gameObject()->activeInHierarchy()) Deactive();
    });
}

void ItemDropGun::Active(const ItemDropData& d, engine::Vector2 position) {
    BaseItemDrop::Active(d, position);
    // If the image part or the sprite is missing, the picture stays as it was.
    if (gunImage_ != nullptr)
        if (auto sprite = GameResourcesUtils::GetGunImage(d.GunId())) gunImage_->SetSprite(sprite->resourcePath);
}

}  // namespace game
