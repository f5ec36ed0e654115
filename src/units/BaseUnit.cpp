/*
 * Gives every unit its shared behaviour: finding its parts, starting a life, dying, and reporting
 * sounds and damage texts. Configure sets the names of the child points, Awake resolves them once
 * into handles, and the accessors read those handles with a fallback or null. Active starts each
 * life by storing id and level and calling Renew, which clears the flags and refills the
 * statistics from the asset. Effects outside the unit go through CombatServices.
 */
#include "units/BaseUnit.h"

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/JsonUtil.h"
#include "units/CombatServices.h"
#include "units/DamageNumber.h"

namespace game {

namespace {
// An empty name means the unit has no such point and gives an empty handle without a search; the
// health bar's name is empty by default.
engine::Handle<engine::GameObject> FindPoint(engine::GameObject* root, const std::string& name) {
    if (root == nullptr || name.empty()) return {};
    return engine::Handle<engine::GameObject>(root->FindDescendant(name));
}
}  // namespace

void BaseUnit::Configure(const engine::Json& fields) {
    // Each read passes the present value as its fallback, so a field absent from the template
    // keeps the default. Names changed after Awake has run are not looked up again.
    id = engine::Read<int>(fields, "id", id);
    level = engine::Read<int>(fields, "level", level);
    isImmortal = engine::Read<bool>(fields, "isImmortal", isImmortal);
    bodyCenterPointName = engine::Read<std::string>(fields, "bodyCenterPoint", bodyCenterPointName);
    aimPointName = engine::Read<std::string>(fields, "aimPoint", aimPointName);
    showDamagePointName = engine::Read<std::string>(fields, "showDamagePoint", showDamagePointName);
    healthBarName = engine::Read<std::string>(fields, "healthBar", healthBarName);
    // A list in the template replaces the whole list of sounds; it does not add to it.
    if (auto it = fields.find("soundDie"); it != fields.end()) soundDie = it->get<std::vector<std::string>>();
}

void BaseUnit::Awake() {
    engine::GameObject* go = gameObject();
    rigid_ = engine::Handle<engine::Rigidbody2D>(go->GetComponent<engine::Rigidbody2D>());
    audioSource_ = engine::Handle<engine::AudioSource>(go->GetComponent<engine::AudioSource>());
    bodyCenterPoint_ = FindPoint(go, bodyCenterPointName);
    aimPoint_ = FindPoint(go, aimPointName);
    showDamagePoint_ = FindPoint(go, showDamagePointName);
    healthBar_ = FindPoint(go, healthBarName);
    // Has to follow the lookup above, because HealthBar() reads healthBar_. The width stays 0 for
    // a unit without a bar.
    if (engine::SpriteRenderer* bar = HealthBar()) healthBarSizeX = bar->transform().localScale().x;
}

engine::Transform& BaseUnit::BodyCenterPoint() const {
    if (engine::GameObject* p = bodyCenterPoint_.Get()) return p->transform();
    return transform();
}

engine::Transform& BaseUnit::AimPoint() const {
    if (engine::GameObject* p = aimPoint_.Get()) return p->transform();
    // The fallback has two stages: aim point, then body centre, then the unit's own transform.
    return BodyCenterPoint();
}

engine::Transform* BaseUnit::ShowDamagePoint() const {
    engine::GameObject* p = showDamagePoint_.Get();
    return p ? &p->transform() : nullptr;
}

engine::AudioSource* BaseUnit::Audio() const {
    return audioSource_.Get();
}

engine::SpriteRenderer* BaseUnit::HealthBar() const {
    engine::GameObject* p = healthBar_.Get();
    return p ? p->GetComponent<engine::SpriteRenderer>() : nullptr;
}

bool BaseUnit::CanThink() const {
    return !isStun && !CombatServices::Current().IsFreezeAllUnits();
}

void BaseUnit::DelayAction(std::function<void()> callback, float wait) {
    Invoke("DelayAction", wait, std::move(callback));
}

float BaseUnit::HpPercent() const {
    // Written as a negated test so that a maximum of zero, below zero or NaN gives 0 and never
    // reaches the division. With 30 of 120 hit points the result is 0.25.
    if (!(stats.maxHp > 0)) return 0;
    return engine::mathf::Clamp01(stats.hp / stats.maxHp);
}

void BaseUnit::StopMoving() {
    engine::Rigidbody2D* rb = Rigid();
    if (rb == nullptr) return;
    // Only the horizontal speed is cleared; the vertical one is kept, so a unit stopped in mid-air
    // goes on falling.
    rb->SetVelocity({0, rb->velocity().y});
    rb->SetAngularVelocity(0);
}

void BaseUnit::Die() {
    isDead = true;
    PlaySoundDie();
}

void BaseUnit::PlaySound(std::string_view clip) {
    engine::AudioSource* source = Audio();
    if (source == nullptr) {
        engine::Log::Error("Audio source NULL");
        return;
    }
    if (clip.empty()) {
        engine::Log::Error("Clip NULL");
        return;
    }
    source->loop = false;
    source->Play(clip);
}

void BaseUnit::PlaySoundDie() {
    if (soundDie.empty()) return;
    // The list's size is passed as the upper bound, so the index relies on Range leaving that
    // bound out: three sounds give 0 to 2. The cosmetic stream keeps this pick from shifting
    // gameplay draws.
    const std::string& clip =
        soundDie[static_cast<size_t>(engine::Random::Cosmetic().Range(0, static_cast<int>(soundDie.size())))];
    if (engine::AudioSource* source = Audio()) {
        source->loop = false;
        source->Play(clip);
    } else {
        // A unit with no audio source of its own still gets its death sound, through the run's
        // sound service.
        CombatServices::Current().PlaySfx(clip, 0);
    }
}

void BaseUnit::ShowTextDamageTaken(const AttackData& attackData) {
    engine::Transform* point = ShowDamagePoint();
    if (point == nullptr) return;
    CombatServices::Current().ShowDamageText(attackData, point->position() + DamageNumber::RandomOffset(0.5f));
}

void BaseUnit::ShowTextDamageTaken(float damage) {
    engine::Transform* point = ShowDamagePoint();
    if (point == nullptr) return;
    // Plain damage has no record to take a style from, so it is shown as red text, spread half as
    // wide as the text of an attack.
    CombatServices::Current().ShowText(DamageNumber::Text(damage),
                                       point->position() + DamageNumber::RandomOffset(0.25f), engine::Color::Red(), 3);
}

void BaseUnit::Renew() {
    isDead = false;
    isStun = false;
    isKnockBack = false;
    // Has to come before stats.Init: this hook is where a kind can set baseStats. The base version
    // does nothing, so an asset assigned earlier is kept.
    LoadScriptableObject();
    if (baseStats == nullptr)
        engine::Log::Error("BaseUnit : " + gameObject()->name() + " has no statistics asset to renew from");
    // The statistics receive a raw pointer while this unit's shared pointer keeps the asset alive.
    // After baseStats is replaced, Init must run again, or stats would still point to the former
    // asset.
    stats.Init(baseStats.get());
}

void BaseUnit::AddForce(engine::Vector2 direction, float force, engine::ForceMode2D mode) {
    if (engine::Rigidbody2D* rb = Rigid()) rb->AddForce({direction.x * force, direction.y * force}, mode);
}

void BaseUnit::Active(int id_, int level_, engine::Vector2 position) {
    // Id and level are stored before Renew so that an override of LoadScriptableObject can choose
    // its asset by them. Enabling and activating come last, when position and statistics already
    // belong to the new life.
    id = id_;
    level = level_;
    transform().SetPosition(position);
    transform().SetLocalZ(0);
    Renew();
    SetEnabled(true);
    gameObject()->SetActive(true);
}

void BaseUnit::Deactive() {
    // The base only ends the object's coroutines; it leaves the enabled and active flags as they
    // are.
    engine::Coroutines::StopAll(gameObject());
}

void BaseUnit::ActiveHealthBar(bool isActive) {
    engine::GameObject* bar = healthBar_.Get();
    if (bar == nullptr) return;
    // A bar drawn in a frame of its own (its back and the fill) shows and hides with the frame.
    engine::GameObject* frame = bar->parent();
    // A bar placed directly under the unit has the unit itself as parent, and switching that would
    // hide the whole unit, so only the bar is switched then.
    if (frame != nullptr && frame != gameObject()) frame->SetActive(isActive);
    bar->SetActive(isActive);
}

AttackRecord BaseUnit::GetCurentAttackData() {
    // Reads the damage at the moment of the call, so active modifiers count. Each call makes a new
    // record, which its victims may change without touching stats.
    return MakeAttack(this, stats.damage, 0.0f, false, WeaponType::NormalGun, -1);
}

bool BaseUnit::IsOutOfScreen() const {
    auto edges = CombatServices::Current().Edges();
    // With a left edge at -8, a unit at x = -8.4 still counts as on screen and one at -8.6 does
    // not.
    if (!edges) return false;
    engine::Vector2 p = transform().position();
    return p.x < edges->left - kOffScreenMargin || p.x > edges->right + kOffScreenMargin ||
           p.y < edges->bottom - kOffScreenMargin || p.y > edges->top + kOffScreenMargin;
}

}  // namespace game
