/*
 * Turns the preview's damage event into a visible reaction of the target. TakeDamage starts a
 * flash and may shout through the scene's text pool, and Update then drives the flash until it
 * ends. Each step scales the stored base colours, not the current ones, so the tint does not build
 * up.
 */
#include "weapons/preview/DummyPreview.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/EventDispatcher.h"
#include "weapons/preview/BaseBulletPreview.h"
#include "weapons/preview/PoolingPreviewController.h"

namespace game {

DummyPreview::DummyPreview() : showTexts{"Ratata", "Oh nooo!", "Oops!!"} {}

void DummyPreview::Awake() {
    EventDispatcher::Instance().RegisterListener<EventID::PreviewDummyTakeDamage>(this, [this] { TakeDamage(); });
}

void DummyPreview::OnDestroy() {
    // The registered callback captures this object, so it must be removed before the object goes.
    EventDispatcher::Instance().RemoveListeners(this);
}

void DummyPreview::FocusOnThis(BaseBulletPreview& rocket) {
    engine::GameObject* centre = gameObject()->FindDescendant("BodyCenterPoint");
    rocket.target = engine::Handle<engine::GameObject>(centre ? centre : gameObject());
}

void DummyPreview::TakeDamage() {
    if (!gameObject()->activeInHierarchy()) return;
    ++reactions;
    if (!isFlashing) {
        isFlashing = true;
        flashTimer_ = 0;
        SetFlash(1);
    }
    // Limits the shouts but not the flashes: hits at 0, 0.2 and 0.5 s shout at 0 and 0.5 s.
    if (showTexts.empty() || engine::Time::time() - lastTextTime_ < kTextInterval) return;
    lastTextTime_ = engine::Time::time();
    ++shouts;
    engine::Random& random = engine::Random::Cosmetic();
    const std::string& text = showTexts[static_cast<size_t>(random.Range(0, static_cast<int>(showTexts.size())))];
    engine::Vector2 at = transform().position() + engine::Vector2{random.Range(-0.5f, 0.5f), random.Range(0.0f, 0.5f)};
    if (engine::GameObject* head = gameObject()->FindDescendant("TextPoint")) at = at + head->transform().localPosition();
    if (PoolingPreviewController* pools = PoolingPreviewController::Of(*gameObject()->scene()))
        pools->ShowText(text, at, colorText);
}

void DummyPreview::SetFlash(float channel) {
    std::vector<engine::SpriteRenderer*> sprites;
    gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(sprites, true);
    // The first call comes from TakeDamage with channel 1, before any tint, so the colours stored
    // are the untouched ones. They are matched to the sprites by index.
    if (baseColors_.size() != sprites.size()) {
        baseColors_.clear();
        for (engine::SpriteRenderer* s : sprites) baseColors_.push_back(s->color);
    }
    // The sprites' own colours are their white: the flash takes green and blue out of them.
    for (size_t i = 0; i < sprites.size(); ++i) {
        const engine::Color c = baseColors_[i];
        sprites[i]->SetColor({c.r, c.g * channel, c.b * channel, c.a});
    }
}

void DummyPreview::Update() {
    if (!isFlashing) return;
    flashTimer_ += engine::Time::deltaTime();
    // The last step sets channel 1 exactly, restoring the base colours. Before that, 0.025 s into
    // the flash gives 1 - 0.025 / 0.1 = 0.75 of green and blue.
    if (flashTimer_ >= kFlashTime) {
        isFlashing = false;
        SetFlash(1);
        return;
    }
    SetFlash(1 - flashTimer_ / kFlashTime);
}

}  // namespace game
