#pragma once
// The two detection circles of an enemy. Each sits on a child holding a circular trigger and
// tells its owner when the soldier comes in or goes out. Hiding the child and showing it again
// makes the physics report a soldier still inside as entering anew, which is how a target that
// never left is found again.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class CircleCollider2D;
}

namespace game {

class BaseEnemy;
class BaseUnit;

class EnemySensor : public engine::Component {
public:
    static constexpr const char* kLayerName = "Enemy Sensor";
    // The layer of detection circles, set to meet nothing but the soldier's side.
    static int SensorLayer();

    engine::CircleCollider2D* col() const;
    BaseEnemy* owner() const { return owner_.Get(); }
    float Radius() const;
    void SetRadius(float radius);
    void Show(bool show);

    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

protected:
    virtual void Enter(BaseEnemy& owner, BaseUnit& unit) = 0;
    virtual void Exit(BaseEnemy& owner, BaseUnit& unit) = 0;

private:
    BaseUnit* UnitOf(engine::Collider2D& other) const;
    engine::Handle<BaseEnemy> owner_;
    engine::Handle<engine::CircleCollider2D> col_;
};

class FarSensor : public EnemySensor {
public:
    std::string_view TypeName() const override { return "FarSensor"; }

protected:
    void Enter(BaseEnemy& owner, BaseUnit& unit) override;
    void Exit(BaseEnemy& owner, BaseUnit& unit) override;
};

class NearSensor : public EnemySensor {
public:
    std::string_view TypeName() const override { return "NearSensor"; }

protected:
    void Enter(BaseEnemy& owner, BaseUnit& unit) override;
    void Exit(BaseEnemy& owner, BaseUnit& unit) override;
};

}  // namespace game
