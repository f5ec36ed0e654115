#pragma once
// What level objects ask of the run: explosions, sounds, camera shake, the unit table and the
// screen fade. The default shakes the scene's camera, fades at once and shows nothing else; the
// run (which knows the effects and the sound manager) provides a fuller one to its scene.
#include <functional>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/SceneManager.h"

namespace game {

class BaseUnit;

class LevelObjectServices : public engine::SceneProvided<LevelObjectServices> {
public:
    virtual ~LevelObjectServices() = default;
    virtual void Explosion(engine::Vector2 /*position*/) {}
    virtual void PlaySfx(std::string_view /*sound*/, float /*decibel*/ = 0) {}
    virtual void AddShake(float amount, float duration);
    // The run's unit table, for the objects that are units (destructible scenery, the boat).
    virtual void AddUnit(BaseUnit* /*unit*/) {}
    virtual void RemoveUnit(BaseUnit* /*unit*/) {}
    // The screen fade: black over `seconds`, then `toBlack`, then back, then `done`. Without a
    // fade both run at once.
    virtual void FadePingPong(float seconds, std::function<void()> toBlack, std::function<void()> done);
};

}  // namespace game
