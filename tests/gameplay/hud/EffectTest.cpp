// The effects of a run: damage numbers styled by the hit, texts and hit words that end by
// themselves and go back to their pools, one particle system per effect name, one effect service
// for the process; and the stage card of the HUD.
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextLabel.h"
#include "engine/ui/Text.h"
#include "gameplay/campaign/CampaignWorld.h"
#include "gameplay/hud/EffectController.h"
#include "units/AttackData.h"

namespace game::test {
namespace {

class EffectTest : public CampaignWorld {
protected:
    static EffectController* fx() { return EffectController::Instance(); }
};

TEST_F(EffectTest, DamageNumbersAreJitteredTimesTenAndStyledByTheHit) {
    struct Case {
        WeaponType weapon;
        bool critical;
        float TextDamage::*size;
    };
    const Case cases[] = {
        {WeaponType::NormalGun, false, &TextDamage::sizeNormalDamage},
        {WeaponType::NormalGun, true, &TextDamage::sizeCritDamage},
        {WeaponType::Grenade, true, &TextDamage::sizeGrenadeDamage},  // a grenade's look wins over critical
    };
    for (const Case& c : cases) {
        AttackData attack(nullptr, 12.3f, 0, c.critical, c.weapon);
        for (int i = 0; i < 20; ++i) {
            TextDamage* t = fx()->SpawnTextDamageTMP({1, 2, 0}, attack);
            const int shown = std::stoi(t->label()->text);
            EXPECT_GE(shown, 105);
            EXPECT_LE(shown, 141);
            EXPECT_FLOAT_EQ(t->label()->fontSize, t->*c.size);
        }
    }
}

TEST_F(EffectTest, TextsEndByThemselvesAndAreTakenAgainFromTheirPool) {
    TextDamage* first = fx()->SpawnTextTMP({0, 0, 0}, engine::Color::Red(), "+50% HP", 0.6f);
    EXPECT_EQ(first->label()->text, "+50% HP");
    EXPECT_TRUE(first->gameObject()->activeSelf());
    Seconds(first->lifetime + 0.2f);
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_EQ(first->label()->text, "");
    EXPECT_EQ(fx()->poolTextDamage.Count(), 1);

    TextDamage* again = fx()->SpawnTextTMP({3, 0, 0}, engine::Color::White(), "BLOCK", 0.6f);
    EXPECT_EQ(again, first);
    EXPECT_EQ(fx()->poolTextDamage.Count(), 0);
    // One still showing while another is asked for: a second object, not the same one twice.
    TextDamage* second = fx()->SpawnTextTMP({4, 0, 0}, engine::Color::White(), "BLOCK", 0.6f);
    EXPECT_NE(second, again);

    EffectText* crit = fx()->SpawnTextCRIT({0, 0, 5});
    EXPECT_EQ(crit->label()->text, "CRIT!");
    EXPECT_FLOAT_EQ(crit->transform().z(), 0);  // the mark is always at depth 0
    Seconds(crit->lifetime + 0.2f);
    EXPECT_EQ(fx()->poolTextCRIT.Count(), 1);
    EXPECT_EQ(fx()->SpawnHitWord(HitWord::WHAM, {0, 0, 0})->label()->text, "WHAM!");
}

TEST_F(EffectTest, OneParticleSystemPerEffectRestartedAtTheNewPlace) {
    fx()->SpawnParticleEffect(EffectObjectName::None, {0, 0, 0});
    EXPECT_EQ(fx()->ParticleEffect(EffectObjectName::None), nullptr);

    fx()->SpawnParticleEffect(EffectObjectName::ExplosionBomb, {2, 3, 0});
    engine::ParticleSystem* bomb = fx()->ParticleEffect(EffectObjectName::ExplosionBomb);
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->gameObject()->name(), "fxExplosiveBomb");
    Frames(2);
    EXPECT_TRUE(bomb->IsPlaying());
    fx()->SpawnParticleEffect(EffectObjectName::ExplosionBomb, {9, 1, 0});
    EXPECT_EQ(fx()->ParticleEffect(EffectObjectName::ExplosionBomb), bomb);
    EXPECT_FLOAT_EQ(bomb->transform().position().x, 9);

    EXPECT_EQ(EffectController::FieldName(EffectObjectName::BulletImpactNormal), "fxBulletImpact");
    EXPECT_EQ(EffectController::FieldName(EffectObjectName::BulletImpactTeslaMini), "fxBulletImpactTeslaMini");
    EXPECT_EQ(EffectController::FieldName(EffectObjectName::ExplosionGas), "fxExplosiveGas");
}

TEST_F(EffectTest, TheFirstServiceServesTheProcessAndALaterCopyGoes) {
    EffectController* first = fx();
    engine::GameObject* copy = engine::SceneManager::ActiveScene().CreateGameObject("Copy");
    copy->AddComponent<EffectController>();
    Frames(1);
    EXPECT_EQ(EffectController::Current(), first);
    EXPECT_EQ(engine::SceneManager::Find("Copy"), nullptr);
    // It outlives a scene change.
    engine::SceneManager::LoadSceneNow(StaticValue::SCENE_GAME_PLAY);
    EXPECT_EQ(EffectController::Current(), first);
}

TEST_F(EffectTest, StageCardNamesTheStageAndDifficultyInCapitals) {
    StartRun("1.2", Difficulty::Hard);
    EXPECT_EQ(HudQuest::StageNameText(), "STAGE 1.2 - HARD");
    EXPECT_EQ(ui->hudQuest.FindText("Panel/TextStageName")->text(), "STAGE 1.2 - HARD");
    ui->hudQuest.SetLine(0, "Clear every zone", "1/3", false);
    EXPECT_EQ(ui->hudQuest.ShownLines(), 1);
    EXPECT_FALSE(ui->hudQuest.IsShown());
    ui->hudQuest.ShowForAWhile();
    EXPECT_TRUE(ui->hudQuest.IsShown());
    Seconds(HudQuest::kShowSeconds + 0.2f);
    EXPECT_FALSE(ui->hudQuest.IsShown());
}

}  // namespace
}  // namespace game::test
