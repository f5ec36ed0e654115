/*
 * Turns the first player contact into a delayed explosion, with a tint on the bridge and blinking
 * charges as the warning. The contact handler starts the tweens and a named timer, and Explode
 * ends it all by deactivating the object.
 */
#include "level/objects/ExplosiveBridge.h"

#include <nlohmann/json.hpp>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/JsonUtil.h"
#include "engine/tween/Tween.h"
#include "foundation/StaticValue.h"
#include "level/objects/LevelObjectServices.h"
#include "level/objects/LevelObjectUtils.h"

namespace game {

void ExplosiveBridge::Configure(const engine::Json& f) {
    delayExplode = engine::Read<float>(f, "delayExplode", delayExplode);
    c4Names = ReadNames(f, "c4");
}

void ExplosiveBridge::Awake() { sprite_ = gameObject()->GetComponentInChildren<engine::SpriteRenderer>(true); }

// With delayExplode at 0.5, contacts at 0 s and 0.3 s still give one explosion at 0.5 s, though
// the tint begins again at 0.3 s.
void ExplosiveBridge::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (hasExploded || collision.collider == nullptr || !IsPlayerRoot(collision.collider->gameObject())) return;
    if (sprite_ != nullptr) {
        engine::Tweens::FromTo(gameObject(), 1, 0, kTintTime, [this](float v) {
            // Starting from the current colour keeps its red and alpha; only green and blue fade
            // out.
            engine::Color c = sprite_->color;
            c.g = v;
            c.b = v;
            sprite_->SetColor(c);
        }).SetEase(engine::Ease::Linear);
    }
    // The first contact sets the time; later ones only restart the warning.
    if (!IsInvoking("Explode")) Invoke("Explode", delayExplode, [this] { Explode(); });
    // The charges blink until the bridge goes.
    for (const auto& n : c4Names)
        if (engine::GameObject* c = gameObject()->FindDescendant(n))
            if (auto* r = c->GetComponent<engine::SpriteRenderer>()) {
                // The blink loops without end, so the one from an earlier contact is killed before
                // a new one starts.
                engine::Tweens::Kill(c);
                engine::Tweens::FromTo(c, 1, 0.2f, 0.1f, [r](float a) { r->SetAlpha(a); })
                    .SetLoops(-1, engine::LoopType::Yoyo);
            }
}

void ExplosiveBridge::Explode() {
    if (hasExploded) return;
    hasExploded = true;
    LevelObjectServices& s = LevelObjectServices::Current();
    s.Explosion(transform().position());
    s.PlaySfx(StaticValue::SOUND_SFX_EXPLOSIVE, 0);
    gameObject()->SetActive(false);
}

}  // namespace game
