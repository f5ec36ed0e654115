// The effects of a run: damage numbers styled by the hit, texts and hit words that end by
// themselves and go back to their pools, one particle system per effect name, one effect service
// for the process; and the stage card of the HUD.
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextLabel.h"
#include "engine/ui/Text.h"
#include "gameplay/campaign/CampaignWorld.h"
#include "gameplay/hud/EffectController.h"
#include "units/AttackData.h"

namespace game::test {
namespace {

// Asks the process-wide EffectController for numbers, words and particle effects, then lets game
// time pass with Frames and Seconds and looks at what became of them. The spawned objects belong
// to the service, so a pointer kept by a test may later stand for an object that has ended or been
// taken again. Several checks rest on exactly that pointer identity: the same pointer means merged
// or reused, another one means a separate object.
class EffectTest : public CampaignWorld {
protected:
    static EffectController* fx() { return EffectController::Instance(); }
};

// A damage of 12.3 is shown as about 123, and 105 to 141 allows 18 either way. That fits a spread
// of 15 percent: 104.55 and 141.45 round to the two bounds.
TEST_F(EffectTest, DamageNumbersAreJitteredTimesTenAndStyledByTheHit) {
    struct Case {
        WeaponType weapon;
        bool critical;
        // Points at the size field the row expects. It is read from the spawned number itself, so
        // the test follows a retuned size without an edit here.
        float TextDamage::*size;
    };
    const Case cases[] = {
        {WeaponType::NormalGun, false, &TextDamage::sizeNormalDamage},
        {WeaponType::NormalGun, true, &TextDamage::sizeCritDamage},
        {WeaponType::Grenade, true, &TextDamage::sizeGrenadeDamage},  // a grenade's look wins over critical
    };
    for (const Case& c : cases) {
        AttackData attack(nullptr, 12.3f, 0, c.critical, c.weapon);
        // The spacing of 3 has to stay above TextDamage::kMergeRadius. Two hits added together
        // would read at least 210 and break the upper bound.
        for (int i = 0; i < 20; ++i) {
            // Each on a target of its own (hits on one target add up, below).
            TextDamage* t = fx()->SpawnTextDamageTMP({3.0f * static_cast<float>(i), 2, 0}, attack);
            const int shown = std::stoi(t->label()->text);
            EXPECT_GE(shown, 105);
            EXPECT_LE(shown, 141);
            EXPECT_FLOAT_EQ(t->label()->fontSize, t->*c.size);
        }
        // The cases reuse the same twenty positions, so without this wait a grenade hit could be
        // added to the critical number still standing there.
        Seconds(static_cast<float>(TextDamage::kMergeSeconds) + 0.05f);  // the next case's hits start afresh
    }
}

TEST_F(EffectTest, ABurstOnOneTargetIsOneGrowingNumberAndAnotherTargetOrALaterHitGetsItsOwn) {
    const AttackData plain(nullptr, 12.3f, 0, false, WeaponType::NormalGun);
    const AttackData critical(nullptr, 12.3f, 0, true, WeaponType::NormalGun);
    TextDamage* first = fx()->SpawnTextDamageTMP({5, 2, 0}, plain);
    // Hits a frame apart around the same damage point (the unit's number offset is at most 0.5).
    for (int i = 0; i < 5; ++i) {
        Frames(1);
        // x runs from 5.4 down to 4.6 with y 0.3 higher, so the farthest hits land 0.5 from the
        // first one. The critical hit is the fourth of six: the two plain hits after it must not
        // take its look away.
        EXPECT_EQ(fx()->SpawnTextDamageTMP({5.4f - 0.2f * static_cast<float>(i), 2.3f, 0}, i == 2 ? critical : plain),
                  first);
    }
    EXPECT_EQ(std::to_string(first->total()), first->label()->text);
    // Six hits of 105 to 141 give a total between 630 and 846.
    EXPECT_GE(first->total(), 6 * 105);
    EXPECT_LE(first->total(), 6 * 141);
    EXPECT_FLOAT_EQ(first->label()->fontSize, first->sizeCritDamage) << "the strongest hit's look";
    EXPECT_NEAR(first->transform().position().y, 2, 0.05f) << "it stays at the target while the hits land";

    // The burst is still open here, so distance alone must separate this hit: it lies 0.3 beyond
    // the merge radius from the first.
    TextDamage* elsewhere = fx()->SpawnTextDamageTMP({5 + TextDamage::kMergeRadius + 0.3f, 2, 0}, plain);
    EXPECT_NE(elsewhere, first);
    Seconds(static_cast<float>(TextDamage::kMergeSeconds) + 0.05f);
    // Same place as the first hit, so now time alone separates them. The first number must still
    // be showing, since one back in its pool could be handed out again as the same pointer.
    TextDamage* later = fx()->SpawnTextDamageTMP({5, 2, 0}, plain);
    EXPECT_NE(later, first) << "once the burst is over a new number starts";
    EXPECT_GT(first->transform().position().y, 2.05f) << "the finished number rises away";
}

TEST_F(EffectTest, NumbersAndTextsStayUnderTheHudsTopBand) {
    auto* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    const engine::Rect view = cam->VisibleWorldRect();
    // World y grows upwards and view.y is the bottom edge. With a view 10 high from y 0 and a band
    // of 0.2, the edge would be at 8.
    const float bandEdge = view.y + view.h * (1 - EffectController::kHudTopBand);
    const AttackData hit(nullptr, 12.3f, 0, false, WeaponType::NormalGun);
    TextDamage* number = fx()->SpawnTextDamageTMP({view.x + view.w - 1, view.y + view.h - 0.2f, 0}, hit);
    TextDamage* text = fx()->SpawnTextTMP({view.x + 1, view.y + view.h, 0}, engine::Color::Red(), "+50% HP", 0.6f);
    // Checked before any time passes: the start height plus the whole rise plus the text's own
    // height must already fit, so the number is lowered when it spawns and not stopped on its way.
    for (TextDamage* t : {number, text})
        EXPECT_LE(t->transform().position().y + t->rise + t->label()->fontSize, bandEdge + 1e-4f) << t->label()->text;
    // At nine tenths of its life the number has risen most of its way but has not yet gone back to
    // the pool.
    Seconds(number->lifetime * 0.9f);
    for (TextDamage* t : {number, text})
        EXPECT_LE(t->transform().position().y + t->label()->fontSize, bandEdge + 1e-4f) << t->label()->text;
    // Lower down a number keeps its place.
    TextDamage* low = fx()->SpawnTextDamageTMP({view.x + 3, view.y + 1, 0}, hit);
    EXPECT_FLOAT_EQ(low->transform().position().y, view.y + 1);
}

TEST_F(EffectTest, TextsEndByThemselvesAndAreTakenAgainFromTheirPool) {
    TextDamage* first = fx()->SpawnTextTMP({0, 0, 0}, engine::Color::Red(), "+50% HP", 0.6f);
    EXPECT_EQ(first->label()->text, "+50% HP");
    EXPECT_TRUE(first->gameObject()->activeSelf());
    Seconds(first->lifetime + 0.2f);
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_EQ(first->label()->text, "");
    // Count() gives the texts waiting in the pool, not those on show: 1 once the text has ended, 0
    // when it is taken again.
    EXPECT_EQ(fx()->poolTextDamage.Count(), 1);

    TextDamage* again = fx()->SpawnTextTMP({3, 0, 0}, engine::Color::White(), "BLOCK", 0.6f);
    EXPECT_EQ(again, first);
    EXPECT_EQ(fx()->poolTextDamage.Count(), 0);
    // One still showing while another is asked for: a second object, not the same one twice.
    TextDamage* second = fx()->SpawnTextTMP({4, 0, 0}, engine::Color::White(), "BLOCK", 0.6f);
    EXPECT_NE(second, again);

    // The depth of 5 is passed on purpose, to see it dropped.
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
    // The object's name is the effect's field name, which is not the enumerator's: ExplosionBomb
    // becomes fxExplosiveBomb, and BulletImpactNormal below loses its last word.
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
    // The copy is gone after one frame, and its whole game object with it, not just the component.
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
    // Filling a line counts it as shown on the card but does not bring the card up; that takes
    // ShowForAWhile, which also hides it again after kShowSeconds.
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
