/*
 * Runs a one-way flight as two chained tweens. Active starts the first; its completion sets the
 * arrived flag, posts TransportJetDone and schedules Escape, whose own tween ends by destroying
 * the object. Awake has to resolve the handles before Active is called, which skips the animation
 * or the sound when its component is absent.
 */
#include "vehicles/TransportJet.h"

#include <nlohmann/json.hpp>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/resources/JsonUtil.h"
#include "engine/tween/Tween.h"
#include "foundation/EventDispatcherExtension.h"
#include "foundation/StaticValue.h"

namespace game {

void TransportJet::Configure(const engine::Json& f) {
    playerStandPointName = engine::Read<std::string>(f, "playerStandPoint", playerStandPointName);
    move = engine::Read<std::string>(f, "move", move);
    boneStand = engine::Read<std::string>(f, "boneStand", boneStand);
}

void TransportJet::Awake() {
    engine::GameObject* go = gameObject();
    standPoint_ = engine::Handle<engine::GameObject>(go->FindDescendant(playerStandPointName));
    skeleton_ = engine::Handle<engine::SkeletonAnimation>(go->GetComponentInChildren<engine::SkeletonAnimation>(true));
    audioMove_ = engine::Handle<engine::AudioSource>(go->GetComponent<engine::AudioSource>());
    // Replaces the header's default, so a name put in soundMove before Awake does not survive.
    soundMove = StaticValue::SOUND_SFX_PLANE_MOVE;
}

void TransportJet::Active(engine::Vector2 destination) {
    if (engine::SkeletonAnimation* sk = skeleton_.Get(); sk != nullptr && sk->valid())
        sk->state().SetAnimation(0, move, true);
    if (engine::AudioSource* audio = audioMove_.Get()) {
        // A clip already set on the source wins, and its own loop setting is then left alone.
        if (audio->clip.empty()) {
            audio->clip = soundMove;
            audio->loop = true;
        }
        audio->Play();
    }
    transform().SetLocalZ(0);
    engine::Tweens::Move(gameObject(), destination, kFlightSeconds).OnComplete([this] {
        // Set before the event goes out, so a listener that asks HasArrived gets true.
        arrived_ = true;
        PostEvent<EventID::TransportJetDone>(this);
        Invoke("Escape", kEscapeDelay, [this] { Escape(); });
    });
}

void TransportJet::Escape() {
    // The target is measured from where the jet is at this moment: from y = 3 it climbs to y = 8,
    // with x unchanged.
    engine::Vector2 up = transform().position() + engine::Vector2{0, kEscapeRise};
    engine::Tweens::Move(gameObject(), up, kEscapeSeconds).OnComplete([this] {
        if (engine::AudioSource* audio = audioMove_.Get()) audio->Stop();
        engine::Destroy(gameObject());
    });
}

}  // namespace game
