#pragma once
// What level objects ask of the run: explosions, sounds, camera shake and the unit table. The default shakes the
// scene's camera and shows nothing else; the run (which knows the effects and the sound
// manager) installs a fuller one.
#include <string_view>

#include "engine/core/Math.h"

namespace game {

class BaseUnit;

class LevelObjectServices {
public:
    virtual ~LevelObjectServices() = default;
    virtual void Explosion(engine::Vector2 /*position*/) {}
    virtual void PlaySfx(std::string_view /*sound*/, float /*decibel*/ = 0) {}
    virtual void AddShake(float amount, float duration);
    // The run's unit table, for the objects that are units (destructible scenery, the boat).
    virtual void AddUnit(BaseUnit* /*unit*/) {}
    virtual void RemoveUnit(BaseUnit* /*unit*/) {}

    static LevelObjectServices& Current();
    static void SetCurrent(LevelObjectServices* services);
    static void ClearCurrent(const LevelObjectServices* services);
};

}  // namespace game
