/*
 * Finds the boat above this object unless one is set, then hooks the animator's landing event; the
 * handle is checked at each event, so a boat that is gone is skipped.
 */
#include "vehicles/AnimationEventTrigger.h"

#include "engine/anim/ClipAnimator.h"
#include "engine/core/GameObject.h"
#include "vehicles/RubberBoat.h"

namespace game {

void AnimationEventTrigger::Awake() {
    if (!boat.IsValid()) boat = engine::Handle<RubberBoat>(gameObject()->GetComponentInParent<RubberBoat>());
    if (auto* anim = gameObject()->GetComponent<engine::ClipAnimator>())
        anim->SetEventHandler(kLandingEvent, [this](const engine::ClipEvent&) { BoatTriggerWater(); });
}

void AnimationEventTrigger::BoatTriggerWater() {
    if (RubberBoat* b = boat.Get()) b->BoatTriggerWater();
}

}  // namespace game
