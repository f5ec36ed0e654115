#pragma once
// A pickup lying in the level: a small physical object that falls and bounces and is collected
// once when the soldier touches it (posting GetItemDrop with its record).
#include <string>
#include <string_view>

#include "enemies/ItemDropData.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

namespace game {

class ItemDropController;

class BaseItemDrop : public engine::Component {
public:
    // The soldier picks it up when his body's centre comes this close.
    static constexpr float kReach = 0.8f;

    ItemDropData data;
    std::string poolKey;  // the template it was made from; set by the controller
    engine::Handle<ItemDropController> controller;

    // Own parts, fetched at creation (they live as long as the pickup).
    engine::Rigidbody2D* rigid() const { return rigid_; }
    engine::Collider2D* col() const { return col_; }
    engine::SpriteRenderer* spr() const { return spr_; }
    bool IsCollected() const { return collected_; }

    void Awake() override;
    virtual void Active(const ItemDropData& data, engine::Vector2 position);
    virtual void Deactive();
    // Posts GetItemDrop and leaves; a second touch in the same contact report does nothing.
    void Collect();

    // Collected when the living soldier is within reach.
    void FixedUpdate() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    std::string_view TypeName() const override { return "BaseItemDrop"; }

protected:
    static bool IsPlayer(const engine::GameObject* object);

private:
    engine::Rigidbody2D* rigid_ = nullptr;
    engine::Collider2D* col_ = nullptr;
    engine::SpriteRenderer* spr_ = nullptr;
    bool collected_ = true;
};

class ItemDropHealth : public BaseItemDrop {
public:
    std::string_view TypeName() const override { return "ItemDropHealth"; }
};

class ItemDropCoin : public BaseItemDrop {
public:
    static constexpr float kTimeFlash = 4, kTimeDisappear = 7, kFlashInterval = 0.2f;
    static constexpr float kMagnetDelay = 2, kMagnetSpeed = 25;
    float timerDisappear = 0;
    float timerFlash = 0;
    bool flagFlash = false;
    bool isAutoMoveToPlayer = false;
    std::string methodNameAutoMove = "ActiveAutoMove";

    void Active(const ItemDropData& data, engine::Vector2 position) override;
    void ActiveAutoMove();
    void Update() override;
    std::string_view TypeName() const override { return "ItemDropCoin"; }
};

class ItemDropGun : public BaseItemDrop {
public:
    std::string gunImageName = "GunImage";

    void Awake() override;
    void Active(const ItemDropData& data, engine::Vector2 position) override;
    void Configure(const engine::Json& fields) override;
    std::string_view TypeName() const override { return "ItemDropGun"; }

private:
    engine::SpriteRenderer* gunImage_ = nullptr;
};

}  // namespace game
