/*
 * Turns the trigger reports of a circle on a child object into calls on the enemy at the root of
 * that object. Awake has to run first, because it sets the layer and finds the collider and owner
 * that the rest relies on. A report passes through UnitOf, which drops what is not the registered
 * soldier, and then to Enter or Exit, where each subclass calls its own far or near handler on the
 * owner.
 */
#include "enemies/EnemySensor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "enemies/BaseEnemy.h"
#include "foundation/StaticValue.h"
#include "units/UnitRegistry.h"

namespace game {

// Runs for each sensor that wakes. Pairs already ignored are skipped, and the sensor layer is in
// its own list so that circles do not report one another.
int EnemySensor::SensorLayer() {
    StaticValue::Init();
    int layer = engine::Layers::Register(kLayerName);
    // A detection circle only ever meets the soldier: bullets fly through it, and the ground and
    // other enemies make no reports.
    for (int other : {StaticValue::LAYER_BULLET_DEVAZ(), StaticValue::LAYER_BULLET_ENEMY(), StaticValue::LAYER_GROUND(),
                      StaticValue::LAYER_OBSTACLE(), StaticValue::LAYER_BODY_ENEMY(), StaticValue::LAYER_FOOT_ENEMY(),
                      StaticValue::LAYER_VEHICLE_ENEMY(), layer})
        if (other >= 0 && !engine::Physics2D::GetIgnoreLayerCollision(layer, other))
            engine::Physics2D::IgnoreLayerCollision(layer, other, true);
    return layer;
}

void EnemySensor::Awake() {
    gameObject()->SetLayer(SensorLayer());
    col_ = engine::Handle<engine::CircleCollider2D>(GetComponent<engine::CircleCollider2D>());
    engine::GameObject* root = gameObject()->root();
    owner_ = engine::Handle<BaseEnemy>(root ? root->GetComponent<BaseEnemy>() : nullptr);
}

engine::CircleCollider2D* EnemySensor::col() const { return col_.Get(); }

float EnemySensor::Radius() const {
    auto* c = col();
    return c ? c->radius() : 0;
}

void EnemySensor::SetRadius(float radius) {
    if (auto* c = col()) c->SetRadius(radius);
}

void EnemySensor::Show(bool show) { gameObject()->SetActive(show); }

// The collider touched may be on a child, so the tag and the registry are checked on its root. A
// dead owner gets no reports, exits included.
BaseUnit* EnemySensor::UnitOf(engine::Collider2D& other) const {
    BaseEnemy* o = owner();
    if (o == nullptr || o->isDead) return nullptr;
    engine::GameObject* root = other.gameObject()->root();
    if (root == nullptr || !root->CompareTag(StaticValue::TAG_PLAYER)) return nullptr;
    UnitRegistry* reg = UnitRegistry::Current();
    return reg ? reg->GetUnit(root) : nullptr;
}

void EnemySensor::OnTriggerEnter2D(engine::Collider2D& other) {
    // A non-null unit means UnitOf found an owner, so owner() can be dereferenced here.
    if (BaseUnit* u = UnitOf(other)) Enter(*owner(), *u);
}

void EnemySensor::OnTriggerExit2D(engine::Collider2D& other) {
    if (BaseUnit* u = UnitOf(other)) Exit(*owner(), *u);
}

void FarSensor::Enter(BaseEnemy& owner, BaseUnit& unit) { owner.OnUnitGetInFarSensor(&unit); }
void FarSensor::Exit(BaseEnemy& owner, BaseUnit& unit) { owner.OnUnitGetOutFarSensor(&unit); }
void NearSensor::Enter(BaseEnemy& owner, BaseUnit& unit) { owner.OnUnitGetInNearSensor(&unit); }
void NearSensor::Exit(BaseEnemy& owner, BaseUnit& unit) { owner.OnUnitGetOutNearSensor(&unit); }

}  // namespace game
