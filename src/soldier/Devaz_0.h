#pragma once
// Soldier 0, the playable character: the soldier with his tree of eighteen skills. Passive skills
// change his attack records, statistics, the damage he takes, his healing and the won stage's
// rewards; the one active skill (a reflecting shield, a bomb strike or rage) is fired from the
// HUD's skill button and then cools down for a minute. The skills are read once, when he is
// created: a skill learned later acts from the next stage.
#include <string>

#include "soldier/Devaz.h"
#include "soldier/skills/SkillTreeDevaz_0.h"

namespace game {

class Devaz_0 : public Devaz {
public:
    static constexpr int kRageSeconds = 15;
    static constexpr int kRegenHeals = 5;  // one a second, the first at once
    static constexpr float kReflectShare = 0.15f;
    static constexpr float kBombDropAboveTop = 1.5f;
    static constexpr float kBombDamageMin = 50, kBombDamageMax = 80;
    // Without a camera the bombs fall on him from this high.
    static constexpr float kBombDropHeightWithoutCamera = 6;

    // Authored.
    std::string skillTreePrefab = "Devaz/skill_tree_devaz_0";
    std::string bombPrefab = "Bullet/bomb_support_skill";
    std::string effectRageName = "EffectRage", effectImmortalName = "EffectImmortal";
    std::string rage = "rage";  // the rage animation's name (not played)
    std::string skinDefault = "default", skinRage = "rage";
    float bombInterval = 0.05f;

    // Skill state.
    bool isReadyRegen = true;
    int cooldownRegen = 60;
    bool isReadyReflect = true, isReflect = false;
    int cooldownReflect = 60;
    bool isReadyBomb = true;
    int cooldownBomb = 60;
    bool isReadyRage = true, isRage = false;
    int cooldownRage = 60;
    int bombsReleased = 0;  // bombs of his strikes this life of the object

    // The soldier's skill tree (made from `skillTreePrefab` when he is created).
    SkillTreeDevaz_0* Skills() const { return skillTree_.Get(); }
    // The value of a skill that acts.
    std::optional<float> SkillValue(DevazSkill skill) const;

    // He has an active skill that acts and is not cooling down: the skill button would fire it.
    bool ActiveSkillReady() const;
    // The HUD's skill button: fires the active skill (logs "Active skill NULL" without one).
    void OnActiveSkill();
    void OnActiveReflectShield();
    void OnActiveBomb();
    void OnActiveRage();
    // One bomb of the strike, from the pools (or made from `bombPrefab`), over the camera.
    void ReleaseBomb();

    // Devaz.
    AttackRecord GetGunAttackData() override;
    AttackRecord GetMeleeWeaponAttackData() override;
    AttackRecord GetGrenadeAttackData(const BaseGrenade& grenade) override;
    float GetReviveImmortalDuration() const override;
    void CalculateBaseStatsIncrease() override;
    void TakeDamage(AttackData& attackData) override;
    void TakeDamage(float damage) override;
    void OnFinishStage(float delayEndGame) override;
    void RestoreHP(float value, bool isFromItemDrop) override;
    void Renew() override;

    // Component.
    void Configure(const engine::Json& fields) override;
    std::string_view TypeName() const override { return "Devaz_0"; }
    void Awake() override;
    void Start() override;

    // Registers "Devaz_0" and its skill tree with the template loader.
    static void RegisterComponents();

protected:
    engine::Coroutine CoroutineCooldownGrenade(float cooldown) override;

private:
    // Steps 3, 4 and 7 of a hit: false when it is evaded; the damage after the reduction.
    bool Evades();
    float Reduce(float damage) const;
    void AfterHit();
    void ShowSkillButton();
    void ShowEffect(engine::Handle<engine::GameObject>& effect, bool shown);
    engine::Coroutine CoroutineRegen(float amount);
    engine::Coroutine CoroutineReflectShield(int seconds);
    engine::Coroutine CoroutineBombStrike(float power);
    engine::Coroutine CoroutineRage(float percent);
    // The active skill's cooldown on the HUD's button; sets `ready` at its end.
    engine::Coroutine CoroutineCooldownSkill(int cooldown, bool Devaz_0::*ready);

    engine::Handle<SkillTreeDevaz_0> skillTree_;
    engine::Handle<engine::GameObject> effectRage_, effectImmortal_;
    bool skillListeners_ = false;
};

}  // namespace game
