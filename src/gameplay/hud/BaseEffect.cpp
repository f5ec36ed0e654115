/*
 * Plays a short text effect that can be used again and again. Active places and shows it and
 * starts the Play coroutine, which animates the label by age and ends in Deactive; that resets it
 * and hands it back.
 */
#include "gameplay/hud/BaseEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/TextLabel.h"

namespace game {

engine::TextLabel* BaseEffect::label() {
    engine::TextLabel* l = GetComponent<engine::TextLabel>();
    if (l == nullptr) {
        l = gameObject()->AddComponent<engine::TextLabel>();
        l->sortingOrder = 100;  // above the units
        l->bold = true;
        l->outlineWidth = 3;
    }
    return l;
}

void BaseEffect::Active(engine::Vector3 position, engine::GameObject* parent) {
    // Without a parent it stays under its home (the effect service, which outlives scenes).
    engine::GameObject* to = parent != nullptr ? parent : home.Get();
    if (to != gameObject()->parent()) gameObject()->SetParent(to, false);
    engine::Transform& t = gameObject()->transform();
    t.SetPosition({position.x, position.y});
    t.SetLocalZ(position.z);
    gameObject()->SetActive(true);
    label();
    playing_ = true;
    // A reused effect may still be playing; two coroutines would fight over its position and
    // scale.
    StopCoroutine("Play");
    StartCoroutine(Play(), "Play");
}

engine::Coroutine BaseEffect::Play() {
    engine::Transform& t = gameObject()->transform();
    const engine::Vector2 start = t.position();
    engine::TextLabel* l = label();
    const float alpha = l->color.a > 0 ? l->color.a : 1;
    for (float age = 0; age < lifetime; age += engine::Time::deltaTime()) {
        const float k = lifetime > 0 ? age / lifetime : 1;
        // With a popScale of 1.35 the scale is 1.35 at the start, 1.175 at k = 0.075 and 1 from k
        // = 0.15.
        const float pop = k < 0.15f ? popScale + (1 - popScale) * (k / 0.15f) : 1;
        t.SetLocalScale({pop, pop});
        // Worked out from the start point each frame, so the total rise does not depend on the
        // frame rate.
        t.SetPosition({start.x, start.y + rise * k});
        // Full strength for the first half, then fading out.
        l->color.a = alpha * (k < 0.5f ? 1 : 1 - (k - 0.5f) * 2);
        co_await engine::NextFrame();
    }
    l->color.a = alpha;
    Deactive();
}

void BaseEffect::Deactive() {
    // Makes a repeated call harmless, so the effect is handed back once per showing.
    if (!playing_) return;
    playing_ = false;
    if (engine::TextLabel* l = GetComponent<engine::TextLabel>()) l->SetText("");
    gameObject()->transform().SetLocalScale({1, 1});
    // With a callback set, hiding the object is left to the callback.
    if (onDeactive)
        onDeactive(this);
    else
        gameObject()->SetActive(false);
}

}  // namespace game
