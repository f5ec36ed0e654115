/*
 * Shows short-lived combat feedback in the world: particle bursts, floating numbers and texts, and
 * hit words. A particle request looks up the one system kept for its name, or builds it from a
 * table of looks, then moves and restarts it. Numbers and words are taken from a pool, or made
 * under the controller when the pool has none, and a callback set at each take puts them back.
 * Damage numbers are also listed while they may still grow, so quick hits on one target add up in
 * one number.
 */
#include "gameplay/hud/EffectController.h"

#include <algorithm>

#include "gameplay/sound/SoundManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/TextLabel.h"
#include "engine/render/ParticleSystem.h"
#include "foundation/EnumTraits.h"
#include "foundation/Singleton.h"
#include "units/AttackData.h"
#include "units/CombatServices.h"

namespace game {

namespace {
// How each effect looks: a burst of shapes, its spread and colours.
struct ParticleLook {
    // The key LookOf searches by, so the rows of the table need not follow the order of the enum.
    EffectObjectName name;
    int burst;
    float speedMin, speedMax, sizeMin, sizeMax, life;
    engine::Color start, end;
};
// The fourth number is alpha. A look that ends in kSmoke, kSparkEnd or kTeslaEnd fades to nothing,
// while one that ends in kWood or kStone stays opaque until its particles die.
constexpr engine::Color kFire{1.0f, 0.62f, 0.15f, 1}, kSmoke{0.35f, 0.32f, 0.3f, 0}, kSpark{1.0f, 0.95f, 0.6f, 1},
    kSparkEnd{1.0f, 0.5f, 0.1f, 0}, kWood{0.6f, 0.42f, 0.22f, 1}, kStone{0.55f, 0.52f, 0.48f, 1},
    kGas{0.55f, 0.85f, 0.3f, 1}, kTesla{0.55f, 0.8f, 1.0f, 1}, kTeslaEnd{0.3f, 0.5f, 1.0f, 0};
constexpr ParticleLook kLooks[] = {
    {EffectObjectName::BulletImpactNormal, 6, 1.5f, 3.5f, 0.08f, 0.14f, 0.18f, kSpark, kSparkEnd},
    {EffectObjectName::BulletImpactExplodeSmall, 12, 1.5f, 3.5f, 0.2f, 0.4f, 0.35f, kFire, kSmoke},
    {EffectObjectName::BulletImpactExplodeMedium, 18, 2.0f, 4.5f, 0.3f, 0.6f, 0.45f, kFire, kSmoke},
    {EffectObjectName::BulletImpactExplodeLarge, 28, 2.5f, 6.0f, 0.4f, 0.9f, 0.6f, kFire, kSmoke},
    {EffectObjectName::BulletImpactSplitGun, 8, 1.5f, 3.0f, 0.12f, 0.2f, 0.25f, kSpark, kSparkEnd},
    {EffectObjectName::BulletImpactTeslaMini, 10, 2.0f, 4.0f, 0.08f, 0.16f, 0.25f, kTesla, kTeslaEnd},
    {EffectObjectName::ExplosionBomb, 32, 3.0f, 7.0f, 0.5f, 1.1f, 0.7f, kFire, kSmoke},
    {EffectObjectName::ExplosionGas, 26, 2.0f, 5.0f, 0.5f, 1.0f, 0.8f, kGas, kSmoke},
    {EffectObjectName::ExplosionC4, 30, 3.0f, 7.0f, 0.5f, 1.0f, 0.7f, kFire, kSmoke},
    {EffectObjectName::ExplosionMultiple, 40, 2.0f, 6.0f, 0.4f, 1.0f, 0.8f, kFire, kSmoke},
    {EffectObjectName::WoodBoxBroken, 14, 2.0f, 5.0f, 0.15f, 0.3f, 0.6f, kWood, kWood},
    {EffectObjectName::StoneRainExplosion, 16, 2.0f, 5.0f, 0.2f, 0.45f, 0.6f, kStone, kSmoke},
    {EffectObjectName::StoneBrokenSmall, 8, 1.5f, 3.5f, 0.12f, 0.25f, 0.5f, kStone, kStone},
    {EffectObjectName::StoneBrokenMedium, 14, 2.0f, 4.5f, 0.18f, 0.35f, 0.6f, kStone, kStone},
    {EffectObjectName::GroundSmoke, 10, 0.5f, 1.5f, 0.4f, 0.8f, 0.8f, {0.8f, 0.75f, 0.65f, 0.8f}, kSmoke},
};
// Null for a name without a row; SpawnParticleEffect then shows nothing.
const ParticleLook* LookOf(EffectObjectName name) {
    for (const ParticleLook& l : kLooks)
        if (l.name == name) return &l;
    return nullptr;
}
}  // namespace

// Only looks: unlike Instance it creates nothing, and it answers null while no controller holds
// the claim.
EffectController* EffectController::Current() {
    return Singleton<EffectController>::Exists() ? Singleton<EffectController>::Instance() : nullptr;
}

EffectController* EffectController::Instance() {
    if (EffectController* e = Current()) return e;
    engine::GameObject* go = engine::SceneManager::ActiveScene().CreateGameObject("EffectController");
    engine::SceneManager::DontDestroyOnLoad(go);
    return go->AddComponent<EffectController>();
}

void EffectController::Awake() {
    // One for the process: a copy found in a later scene goes away.
    if (!Singleton<EffectController>::Claim(this)) engine::Destroy(gameObject());
}

void EffectController::OnDestroy() {
    // A rejected copy is destroyed too, and it must not release the claim of the instance that is
    // serving.
    if (Current() == this) Singleton<EffectController>::Reset();
}

// Names that follow the pattern fall to the default, so WoodBoxBroken gives "fxWoodBoxBroken"; the
// cases above it are the exceptions. MakeParticleEffect names its child object with the result.
std::string EffectController::FieldName(EffectObjectName name) {
    switch (name) {
        case EffectObjectName::None: return {};
        case EffectObjectName::BulletImpactNormal: return "fxBulletImpact";
        case EffectObjectName::ExplosionBomb: return "fxExplosiveBomb";
        case EffectObjectName::ExplosionGas: return "fxExplosiveGas";
        case EffectObjectName::ExplosionC4: return "fxExplosiveC4";
        case EffectObjectName::ExplosionMultiple: return "fxExplosiveMultiple";
        default: return "fx" + std::string(EnumName(name));
    }
}

engine::ParticleSystem* EffectController::ParticleEffect(EffectObjectName name) const {
    const auto i = static_cast<size_t>(name);
    // The enum's value is the index, so a value of 16 or more has no slot and gives null. Null
    // also means the effect has not been made yet.
    return i < effects_.size() ? effects_[i].Get() : nullptr;
}

engine::ParticleSystem* EffectController::MakeParticleEffect(EffectObjectName name) {
    const ParticleLook* look = LookOf(name);
    const auto i = static_cast<size_t>(name);
    // Both checks come before the object is created, so a name without a look or a slot leaves no
    // empty child behind.
    if (look == nullptr || i >= effects_.size()) return nullptr;
    engine::GameObject* go = gameObject()->scene()->CreateGameObject(FieldName(name), gameObject());
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->loop = false;
    ps->playOnAwake = false;
    // No steady emission: the burst is all that a Play gives.
    ps->rateOverTime = 0;
    ps->burstCount = look->burst;
    ps->duration = look->life;
    // Particles die at different moments, between 60% and 100% of the look's life: for
    // ExplosionBomb, between 0.42 and 0.7 seconds.
    ps->lifetime = {look->life * 0.6f, look->life};
    ps->speed = {look->speedMin, look->speedMax};
    ps->angleSpread = 360;
    ps->gravity = 4;
    ps->drag = 2;
    ps->startSize = {look->sizeMin, look->sizeMax};
    ps->endSizeFactor = 1.6f;
    ps->startColor = look->start;
    ps->endColor = look->end;
    ps->sortingOrder = 90;
    // Keeping the handle lets the next request for this name reuse the system instead of building
    // another.
    effects_[i] = engine::Handle<engine::ParticleSystem>(ps);
    return ps;
}

void EffectController::SpawnParticleEffect(EffectObjectName name, engine::Vector3 position) {
    if (name == EffectObjectName::None) return;
    engine::ParticleSystem* ps = ParticleEffect(name);
    if (ps == nullptr) ps = MakeParticleEffect(name);
    if (ps == nullptr) return;
    ps->transform().SetPosition({position.x, position.y});
    // The system may still be playing from an earlier request, so it is stopped before it is
    // played at the new place.
    ps->Stop(true);
    ps->Play();
}

TextDamage* EffectController::TakeTextDamage() {
    TextDamage* t = poolTextDamage.New();
    if (t == nullptr) {
        engine::GameObject* go = gameObject()->scene()->CreateGameObject("TextDamage", gameObject());
        // A new object starts switched off, and the callers fill in the text before they call
        // Active.
        go->SetActive(false);
        t = go->AddComponent<TextDamage>();
    }
    t->home = engine::Handle<engine::GameObject>(gameObject());
    // Set at each take, for new and reused numbers alike. The callback holds this controller,
    // whose pool has to be there when the number ends.
    t->onDeactive = [this](BaseEffect* e) { poolTextDamage.Store(static_cast<TextDamage*>(e)); };
    return t;
}

template <class T>
T* EffectController::TakeWord(ObjectPooling<T>& pool) {
    // Each word type has its own pool because the word is fixed when the object is constructed; a
    // stored "BANG!" could not be handed out as "CRIT!".
    T* t = pool.New();
    if (t == nullptr) {
        // A temporary T is built just to read its type name for the new object.
        engine::GameObject* go = gameObject()->scene()->CreateGameObject(std::string(T().TypeName()), gameObject());
        go->SetActive(false);
        t = go->AddComponent<T>();
    }
    t->home = engine::Handle<engine::GameObject>(gameObject());
    // The downcast holds because only objects of type T, taken here, are given this pool's
    // callback.
    t->onDeactive = [&pool](BaseEffect* e) { pool.Store(static_cast<T*>(e)); };
    return t;
}

engine::Vector3 EffectController::UnderHud(engine::Vector3 position, float rise, float fontSize) {
    const engine::Camera* cam = engine::Camera::main();
    if (cam == nullptr) return position;
    const engine::Rect view = cam->VisibleWorldRect();
    // The highest start that keeps both the climb and the text below the band. For a view from y
    // -5 with height 10, the band's edge is at about 2.78; a rise of 0.6 and a font size of 0.5
    // leave 1.68. Lower positions are kept as they are.
    const float highest = view.y + view.h * (1 - kHudTopBand) - rise - fontSize;
    position.y = std::min(position.y, highest);
    return position;
}

TextDamage* EffectController::SpawnTextDamageTMP(engine::Vector3 position, const AttackData& attack,
                                                 engine::GameObject* parent) {
    const double now = engine::Time::time();
    const engine::Vector2 hit{position.x, position.y};
    // Each number is asked about its own hit point, which takes distance out of the question.
    // Dropping null and inactive entries first lets the loop below use its handles unchecked, and
    // keeps a number reused from the pool from being listed twice.
    std::erase_if(damageNumbers_, [&](const engine::Handle<TextDamage>& h) {
        TextDamage* d = h.Get();
        return d == nullptr || !d->gameObject()->activeSelf() || !d->Accepts(d->hitPoint(), now);
    });
    for (const auto& h : damageNumbers_) {
        TextDamage* d = h.Get();
        // A null parent stands for the number's home, the controller's object. Hits under
        // different parents stay apart even when they land close together.
        if (!d->Accepts(hit, now) || d->gameObject()->parent() != (parent != nullptr ? parent : d->home.Get())) continue;
        d->AddDamage(attack, now);
        // Back to where it started, popping again: it rises away once the hits stop.
        const engine::Vector2 at = d->hitPoint();
        // The first hit's x and y are used, not the new hit's, so the number does not wander with
        // the hits; only the depth comes from the new one.
        d->Active(UnderHud({at.x, at.y, position.z}, d->rise, d->label()->fontSize), parent);
        return d;
    }
    TextDamage* t = TakeTextDamage();
    // The damage is written before UnderHud is called, because that reads the font size from the
    // label.
    t->ShowDamage(attack, hit, now);
    t->Active(UnderHud(position, t->rise, t->label()->fontSize), parent);
    damageNumbers_.push_back(engine::Handle<TextDamage>(t));
    return t;
}

TextDamage* EffectController::SpawnTextTMP(engine::Vector3 position, engine::Color color, std::string content,
                                           float fontSize, engine::GameObject* parent) {
    // Shares the pool of the damage numbers, but is not entered in damageNumbers_, the list that
    // merging searches.
    TextDamage* t = TakeTextDamage();
    t->ShowText(std::move(content), color, fontSize);
    t->Active(UnderHud(position, t->rise, fontSize), parent);
    return t;
}

EffectText* EffectController::SpawnHitWord(HitWord word, engine::Vector3 position, engine::GameObject* parent) {
    EffectText* t = nullptr;
    switch (word) {
        case HitWord::BANG: t = TakeWord(poolTextBANG); break;
        case HitWord::CRIT: t = TakeWord(poolTextCRIT); break;
        case HitWord::WHAM: t = TakeWord(poolTextWHAM); break;
    }
    // The position is used as given; hit words are not lowered by UnderHud.
    t->Active(position, parent);
    return t;
}

EffectText* EffectController::SpawnTextCRIT(engine::Vector3 position, engine::GameObject* parent) {
    // The depth is dropped, so the word is placed at z 0. SpawnHitWord with CRIT gives the word
    // alone, without shake or sound.
    EffectText* t = SpawnHitWord(HitWord::CRIT, {position.x, position.y, 0}, parent);
    CombatServices::Current().AddShake(kCritShake, kCritShakeSeconds);
    SoundManager::PlaySfx("sfx_critical_hit");
    return t;
}

}  // namespace game
