/*
 * Supplies the preview world with reusable projectiles, grenades, texts and hit effects. The Take
 * methods return a stored object or build one from a template, and leave placing and activating it
 * to the caller, while ShowText and SpawnImpact do the whole job themselves. Texts and impacts
 * count their own time and store themselves when it is up; projectiles and grenades return through
 * StoreBullet and StoreGrenade. Newly built objects hang under one group object.
 */
#include "weapons/preview/PoolingPreviewController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/resources/Templates.h"
#include "weapons/preview/BaseBulletPreview.h"
#include "weapons/preview/BaseGrenadePreview.h"
#include "weapons/preview/PreviewTables.h"

namespace game {

namespace {
constexpr int kEffectOrder = 900;
}

void PreviewImpact::Update() {
    timer_ += engine::Time::deltaTime();
    float f = timer_ / kDuration;
    if (auto* sr = GetComponent<engine::SpriteRenderer>()) {
        // Grows from 0.6 to 1.4 times the base radius: a base of 0.15 goes from 0.09 to 0.21 while
        // the alpha falls from 1 to 0.
        sr->radius = radius * (0.6f + 0.8f * f);
        engine::Color c = sr->color;
        c.a = 1 - f;
        sr->SetColor(c);
    }
    if (timer_ >= kDuration) {
        if (auto* pools = PoolingPreviewController::Of(*gameObject()->scene()))
            pools->StoreImpact(this);
        else
            gameObject()->SetActive(false);
    }
}

void PreviewText::Update() {
    timer_ += engine::Time::deltaTime();
    float f = timer_ / kDuration;
    // Computed from the start point rather than added to the current position, so the rise does
    // not depend on the frame rate.
    transform().SetPosition(start_ + engine::Vector2{0, kRise * f});
    // Opaque for the first 60% of the time, then fading evenly: at 0.56 s of 0.7 s, f is 0.8 and
    // the alpha 0.5.
    if (auto* label = GetComponent<engine::TextLabel>()) label->color.a = f < 0.6f ? 1 : 1 - (f - 0.6f) / 0.4f;
    if (timer_ >= kDuration) {
        if (auto* pools = PoolingPreviewController::Of(*gameObject()->scene()))
            pools->StoreText(this);
        else
            gameObject()->SetActive(false);
    }
}

PoolingPreviewController::PoolingPreviewController(engine::Scene& scene) : scene_(scene) {
    // The set of projectile pools is fixed here. A name outside it gets no pool later, as the
    // lookups do not add entries.
    for (const char* pool : PreviewBulletPools()) bullets_.try_emplace(pool);
}

PoolingPreviewController* PoolingPreviewController::Of(engine::Scene& scene) {
    return scene.FindService<PoolingPreviewController>();
}

engine::GameObject* PoolingPreviewController::Group() {
    // The handle is empty before the first use and after the object is gone; either way a new
    // group is made.
    if (engine::GameObject* g = group_.Get()) return g;
    engine::GameObject* g = scene_.CreateGameObject("PreviewGroup");
    group_ = engine::Handle<engine::GameObject>(g);
    return g;
}

BaseBulletPreview* PoolingPreviewController::TakeBullet(std::string_view pool, std::string_view templatePath) {
    // An unknown pool name still yields a projectile, newly built on each call.
    auto it = bullets_.find(pool);
    if (it != bullets_.end())
        if (BaseBulletPreview* b = it->second.New()) return b;
    engine::GameObject* go = engine::Templates::Instantiate(templatePath, Group());
    if (go == nullptr) return nullptr;
    auto* b = go->GetComponent<BaseBulletPreview>();
    if (b == nullptr) {
        engine::Log::Error("Preview projectile template \"" + std::string(templatePath) + "\" has no preview projectile");
        engine::Destroy(go);
        return nullptr;
    }
    // A pool name set by the template wins over the argument. StoreBullet uses this field to find
    // the pool the projectile goes back to.
    if (b->pool.empty()) b->pool = std::string(pool);
    go->SetActive(false);
    return b;
}

void PoolingPreviewController::StoreBullet(BaseBulletPreview* bullet) {
    auto it = bullets_.find(bullet->pool);
    if (it == bullets_.end()) {
        // With no pool to return to, the projectile is only hidden and is not handed out again.
        bullet->gameObject()->SetActive(false);
        return;
    }
    it->second.Store(bullet);
}

int PoolingPreviewController::BulletCount(std::string_view pool) const {
    auto it = bullets_.find(pool);
    return it == bullets_.end() ? -1 : it->second.Count();
}

BaseGrenadePreview* PoolingPreviewController::TakeGrenade(bool tet, std::string_view templatePath) {
    ObjectPooling<BaseGrenadePreview>& pool = tet ? grenadeTet_ : grenadeBase_;
    // The template path matters only when the chosen pool has nothing to give; a stored grenade is
    // returned without looking at it.
    if (BaseGrenadePreview* g = pool.New()) return g;
    engine::GameObject* go = engine::Templates::Instantiate(templatePath, Group());
    if (go == nullptr) return nullptr;
    auto* g = go->GetComponent<BaseGrenadePreview>();
    if (g == nullptr) {
        engine::Log::Error("Preview grenade template \"" + std::string(templatePath) + "\" has no preview grenade");
        engine::Destroy(go);
        return nullptr;
    }
    go->SetActive(false);
    return g;
}

void PoolingPreviewController::StoreGrenade(BaseGrenadePreview* grenade) {
    (grenade->IsTet() ? grenadeTet_ : grenadeBase_).Store(grenade);
}

void PoolingPreviewController::ShowText(const std::string& text, engine::Vector2 position, engine::Color color) {
    PreviewText* t = textDamage_.New();
    if (t == nullptr) {
        engine::GameObject* go = scene_.CreateGameObject("PreviewText", Group());
        // Kept inactive while it is put together; activation comes last, after the text, colour,
        // place and timer are set.
        go->SetActive(false);
        auto* label = go->AddComponent<engine::TextLabel>();
        label->fontSize = kTextSize;
        label->bold = true;
        label->outlineWidth = 3;
        label->sortingOrder = kEffectOrder + 1;
        t = go->AddComponent<PreviewText>();
    }
    auto* label = t->GetComponent<engine::TextLabel>();
    label->SetText(text);
    // Setting the whole colour also restores the alpha, which the fade left at or near zero on a
    // reused label.
    label->color = color;
    t->timer_ = 0;
    t->start_ = position;
    t->transform().SetPosition(position);
    t->gameObject()->SetActive(true);
}

void PoolingPreviewController::SpawnImpact(EffectObjectName effect, engine::Vector2 position) {
    const PreviewImpactLook look = ImpactLook(effect);
    PreviewImpact* fx = impacts_.New();
    if (fx == nullptr) {
        engine::GameObject* go = scene_.CreateGameObject("PreviewImpact", Group());
        go->SetActive(false);
        auto* sr = go->AddComponent<engine::SpriteRenderer>();
        sr->shape = engine::SpriteShape::Circle;
        sr->sortingOrder = kEffectOrder;
        fx = go->AddComponent<PreviewImpact>();
    }
    auto* sr = fx->GetComponent<engine::SpriteRenderer>();
    sr->color = look.color;
    sr->radius = look.radius;
    // Update scales this base radius and overwrites the renderer's own, so both need the new
    // look's value.
    fx->radius = look.radius;
    fx->timer_ = 0;
    fx->transform().SetPosition(position);
    fx->gameObject()->SetActive(true);
}

}  // namespace game
