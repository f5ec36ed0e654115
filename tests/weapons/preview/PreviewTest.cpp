// The weapon preview in its own small world: what equipping does and when, the dummy's
// reaction to a blast, the preview's isolation from a run's pools, and every weapon id of the
// static tables having a preview.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/ScreenLoader.h"
#include "engine/ui/UiCanvas.h"
#include "fixtures/sandbox/GameSandbox.h"
#include "foundation/StaticValue.h"
#include "profile/static/GameData.h"
#include "profile/static/StaticDataLoader.h"
#include "weapons/BaseBullet.h"
#include "weapons/ProjectilePools.h"
#include "weapons/preview/BaseGrenadePreview.h"
#include "weapons/preview/BaseGunPreview.h"
#include "weapons/preview/BaseMeleeWeaponPreview.h"
#include "weapons/preview/DevazPreview.h"
#include "weapons/preview/DummyPreview.h"
#include "weapons/preview/PoolingPreviewController.h"
#include "weapons/preview/PreviewStage.h"

namespace game {
namespace {

using SV = StaticValue;
constexpr int kFramesPerSecond = 60;

class PreviewTest : public test::GameSandboxTest {
protected:
    PreviewTest() : GameSandboxTest(test::GamePart::Weapons) {}
    void SetUp() override {
        GameSandboxTest::SetUp();
        // The tables are filled before the stage is created, and the tests equip by ids from them.
        // A failed ASSERT in SetUp makes gtest skip the test body, so the tests can use `soldier`
        // without checking it.
        ASSERT_TRUE(StaticDataLoader::LoadStaticData(GameData::Instance()));
        soldier = PreviewStage::Create(engine::SceneManager::ActiveScene(), {100, 100, 800, 450});
        ASSERT_NE(soldier, nullptr);
        // Create returns the soldier, not the stage, so the stage is looked up through the scene
        // it was created for.
        stage = PreviewStage::Of(engine::SceneManager::ActiveScene());
    }
    // Adding 0.5 rounds to the nearest frame, so a product that lands just under a whole number
    // does not lose a frame: 0.45 s is 27 frames and 0.1 s is 6. The tests below rely on this when
    // they check just before and just after a delay.
    static void Seconds(float s) { engine::Runtime::StepFrames(static_cast<int>(s * kFramesPerSecond + 0.5f)); }
    // A missing component counts as not shown. The whole hierarchy is asked, so a weapon under a
    // hidden parent is not shown either, even if its own object is active.
    static bool Shown(const engine::Component* c) { return c != nullptr && c->gameObject()->activeInHierarchy(); }

    DevazPreview* soldier = nullptr;
    PreviewStage* stage = nullptr;
};

TEST_F(PreviewTest, MeleeHidesTheGunAtOnceAndSwingsHalfASecondLaterAndAGunStartsItsTimerAgain) {
    soldier->EquipGun(SV::GUN_ID_M4);
    Seconds(1.3f);
    BaseGunPreview* gun = soldier->gun();
    ASSERT_NE(gun, nullptr);
    EXPECT_TRUE(Shown(gun));
    EXPECT_GT(gun->shots, 0) << "the gun fires once it is ready";

    soldier->EquipMeleeWeapon(SV::MELEE_WEAPON_ID_KNIFE);
    EXPECT_FALSE(Shown(gun)) << "hidden in the same frame";
    // The half second is bracketed: after 27 frames nothing may have happened yet, and after 33
    // the swing must have begun. The exact frame is left open.
    Seconds(0.45f);
    EXPECT_FALSE(soldier->flagMeleeAttack);
    EXPECT_FALSE(soldier->isReadyAttack);
    Seconds(0.1f);
    EXPECT_TRUE(soldier->flagMeleeAttack) << "the first swing comes 0.5 s after equipping";
    EXPECT_TRUE(Shown(soldier->meleeWeapon()));

    // Back to the gun: the fire timer starts from 0, the gun shows and fires 0.5 s later.
    soldier->timerFire = 0.07f;
    // The 0.07 written just before stands for time left over from earlier firing. It is read back
    // before any frame runs, so the reset must happen inside EquipGun itself.
    soldier->EquipGun(SV::GUN_ID_M4);
    EXPECT_EQ(soldier->timerFire, 0);
    EXPECT_FALSE(soldier->isReadyAttack);
    // The pointer from the first equip is still the one shown, so coming back to the same gun
    // reuses its object. Its shot counter carries on as well, hence the baseline taken below.
    EXPECT_TRUE(Shown(gun));
    EXPECT_FALSE(Shown(soldier->meleeWeapon()));
    const int shots = gun->shots;
    Seconds(0.45f);
    EXPECT_EQ(gun->shots, shots);
    // The 0.1 s gets past the ready delay. One more shot period is added because the timer starts
    // from 0 and may need a full period before the first shot.
    Seconds(0.1f + gun->ShotPeriod());
    EXPECT_GT(gun->shots, shots);
}

TEST_F(PreviewTest, HiddenItNeitherRunsNorFiresAndShownAgainItGetsReadyAndFires) {
    soldier->EquipGun(SV::GUN_ID_UZI);
    Seconds(0.2f);
    stage->Hide();  // inside the ready delay
    // A full second would be enough to finish the ready delay and fire if the preview still ran,
    // so zero shots prove that it stood still.
    Seconds(1);
    BaseGunPreview* gun = soldier->gun();
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->shots, 0);
    EXPECT_FALSE(Shown(gun));
    stage->Show();
    // Long enough for a whole half-second ready delay after showing, plus one shot period, so the
    // test does not depend on how much of the first delay was used up.
    Seconds(0.6f + gun->ShotPeriod());
    EXPECT_TRUE(soldier->isReadyAttack);
    EXPECT_GT(gun->shots, 0);
}

TEST_F(PreviewTest, TheFirstGrenadeIsThrownOneSecondAfterEquipping) {
    // A gun is equipped first so that there is one to put away when the throw begins.
    soldier->EquipGun(SV::GUN_ID_UZI);
    soldier->EquipGrenade(SV::GRENADE_ID_F1);
    EXPECT_EQ(soldier->timerThrow, DevazPreview::kThrowTimerStart);
    // One second is bracketed by checks at 0.95 and 1.05 s.
    Seconds(0.95f);
    EXPECT_FALSE(soldier->flagThrowGrenade);
    Seconds(0.1f);
    EXPECT_TRUE(soldier->flagThrowGrenade);
    EXPECT_FALSE(Shown(soldier->gun())) << "the gun is put away for the throw";
    // The flag only marks the start of the throw. The grenade leaves later, at an event within the
    // throw, so the count needs this extra time.
    Seconds(0.5f);
    EXPECT_EQ(soldier->grenadesThrown, 1) << "launched at the throw's event";
}

TEST_F(PreviewTest, AGrenadeThatHitsTheDummyMakesItReactOnceHoweverManyCollidersTheBlastFinds) {
    DummyPreview* dummy = stage->dummy();
    ASSERT_NE(dummy, nullptr);
    // More colliders of the dummy inside the blast.
    for (float y : {0.5f, 1.5f}) {
        engine::GameObject* part = stage->world().CreateGameObject("Part", dummy->gameObject());
        // The parts take the dummy's own layer, so a blast that picks by layer treats them like
        // the dummy. Being its children, they all lead back to the same DummyPreview.
        part->SetLayer(dummy->gameObject()->layer());
        part->transform().SetLocalPosition({0, y});
        part->AddComponent<engine::BoxCollider2D>()->SetSize({0.3f, 0.3f});
    }
    PoolingPreviewController* pools = PoolingPreviewController::Of(stage->world());
    ASSERT_NE(pools, nullptr);
    BaseGrenadePreview* grenade = pools->TakeGrenade(false, "Grenade Preview/grenade_preview_500");
    ASSERT_NE(grenade, nullptr);
    const engine::Vector2 at = dummy->transform().position();
    grenade->Active(at + engine::Vector2{-1.2f, 1.2f}, {1.2f, 0}, nullptr);
    // Stepping frame by frame stops at the very frame of the explosion, while the flash is still
    // on for the last check. The limit of 120 frames keeps a grenade that never explodes from
    // hanging the test.
    for (int frame = 0; frame < 2 * kFramesPerSecond && grenade->explosions == 0; ++frame)
        engine::Runtime::StepFrames(1);
    EXPECT_EQ(grenade->explosions, 1);
    EXPECT_EQ(dummy->reactions, 1);
    EXPECT_TRUE(dummy->isFlashing);
}

// A fast gun's hits each flash the dummy, but its shouts come one at a time, so each can be read.
TEST_F(PreviewTest, EveryHitFlashesTheDummyButItShoutsAtMostEveryHalfSecond) {
    // No weapon equipped: the only hits are the test's.
    DummyPreview* dummy = stage->dummy();
    ASSERT_NE(dummy, nullptr);
    const int reactions = dummy->reactions, shouts = dummy->shouts;
    // All ten hits fall in the same frame, so no time passes between them: ten reactions but a
    // single shout.
    for (int i = 0; i < 10; ++i) dummy->TakeDamage();
    EXPECT_EQ(dummy->reactions, reactions + 10);
    EXPECT_EQ(dummy->shouts, shouts + 1);
    EXPECT_TRUE(dummy->isFlashing);
    Seconds(DummyPreview::kTextInterval / 2);
    dummy->TakeDamage();
    EXPECT_EQ(dummy->shouts, shouts + 1);
    // Together with the half interval before, this is one and a half intervals after the first
    // shout, so the next hit may shout again.
    Seconds(DummyPreview::kTextInterval);
    dummy->TakeDamage();
    EXPECT_EQ(dummy->shouts, shouts + 2);
}

TEST_F(PreviewTest, APreviewFiringBesideARunLeavesTheRunsPoolsUntouched) {
    engine::Scene& run = engine::SceneManager::ActiveScene();
    ProjectilePools& runPools = run.Service<ProjectilePools>();
    std::vector<BaseBullet*> taken;
    // All three are taken before any is stored. Taking and storing one at a time would hand out
    // the same bullet again, and the pool would end up with one instead of three.
    for (int i = 0; i < 3; ++i) taken.push_back(runPools.Take("Bullet/bullet_uzi"));
    for (BaseBullet* b : taken) ASSERT_TRUE(runPools.Store(b));
    const int uziBefore = runPools.Count("Bullet/bullet_uzi");
    // The pool counts alone would miss a bullet created in the run's scene and never stored, so
    // the objects themselves are counted too.
    const size_t bulletsBefore = run.FindObjectsOfType<BaseBullet>(true).size();

    for (int gun : {SV::GUN_ID_UZI, SV::GUN_ID_SPREAD, SV::GUN_ID_ROCKET_CHASER, SV::GUN_ID_SPLIT, SV::GUN_ID_LASER}) {
        soldier->EquipGun(gun);
        Seconds(1.5f);
    }
    EXPECT_GT(stage->dummy()->reactions, 0) << "the preview did fire at its dummy";
    EXPECT_EQ(runPools.Count("Bullet/bullet_uzi"), uziBefore);
    EXPECT_EQ(runPools.Count("Bullet/bullet_spread"), 0);
    EXPECT_EQ(runPools.Count("Bullet/bullet_rocket_chaser"), 0);
    EXPECT_EQ(run.FindObjectsOfType<BaseBullet>(true).size(), bulletsBefore);
    // The preview's world has no ProjectilePools at all; its bullets come from
    // PoolingPreviewController, which names them by a short key such as "uzi" instead of a
    // resource path.
    EXPECT_EQ(stage->world().FindService<ProjectilePools>(), nullptr);
    EXPECT_GT(PoolingPreviewController::Of(stage->world())->BulletCount("uzi"), 0) << "its own pools took them back";
}

TEST_F(PreviewTest, EveryWeaponOfTheStaticTablesHasAPreview) {
    const GameData& data = GameData::Instance();
    // Started before the first weapon, so a warning from any of the three loops fails the test
    // even when the weapon itself appears.
    engine::LogCapture log;
    for (const auto& [id, gun] : *data.staticGunData) {
        soldier->EquipGun(id);
        Seconds(0.6f);
        ASSERT_NE(soldier->gun(), nullptr) << "gun " << id;
        // A gun left over from the previous round would pass the null check, so the id has to
        // match as well.
        EXPECT_EQ(soldier->gun()->id, id);
        EXPECT_NE(soldier->gun()->baseStats, nullptr) << "gun " << id;
    }
    for (const auto& [id, grenade] : *data.staticGrenadeData) {
        soldier->EquipGrenade(id);
        // Grenades need longer than guns: one second until the throw starts and about half a
        // second until the launch. The 0.6 s used for the other kinds only has to cover their
        // half-second ready delay.
        Seconds(1.6f);
        ASSERT_NE(soldier->grenade(), nullptr) << "grenade " << id;
        EXPECT_EQ(soldier->grenade()->id, id);
    }
    for (const auto& [id, melee] : *data.staticMeleeWeaponData) {
        soldier->EquipMeleeWeapon(id);
        Seconds(0.6f);
        ASSERT_NE(soldier->meleeWeapon(), nullptr) << "melee weapon " << id;
        EXPECT_EQ(soldier->meleeWeapon()->id, id);
        EXPECT_NE(soldier->meleeWeapon()->baseStats, nullptr) << "melee weapon " << id;
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

// Writes down the colour of every filled rectangle and where the drawing was cut.
class FillRecorder : public engine::NullRenderer {
public:
    std::vector<engine::Color> fills;
    std::vector<engine::Rect> clips;
    // Drawing code that asks this before it issues its fills must not skip them, or there would be
    // nothing to record.
    bool ShowsPicture() const override { return true; }
    void BeginFrame(engine::Color clear) override {
        NullRenderer::BeginFrame(clear);
        // Both lists hold the latest frame only. The test runs six frames at a time, so without
        // this each colour and clip would be found several times and the checks for exactly one
        // would fail.
        fills.clear();
        clips.clear();
    }
    void FillRect(const engine::Rect& r, engine::Color c) override {
        // The position in the list is the order of painting, so a higher index means drawn later
        // and therefore on top.
        fills.push_back(c);
        NullRenderer::FillRect(r, c);
    }
    void SetClipRect(const engine::Rect* r) override {
        // Null lifts the clip and is not recorded, so setting one clip and lifting it again leaves
        // one entry.
        if (r != nullptr) clips.push_back(*r);
    }
};

TEST_F(PreviewTest, AHostingWidgetDrawsThePreviewInItsPlaceOverWhatComesBeforeAndUnderWhatComesAfter) {
    FillRecorder renderer;
    engine::RenderSystem::Install(renderer);
    engine::GameObject* host = engine::SceneManager::ActiveScene().CreateGameObject("Menu");
    auto* canvas = host->AddComponent<engine::ui::UiCanvas>();
    // The order of the children matters: Preview stands before Dialog, so the dialog has to be
    // painted over it.
    canvas->AddScreen(engine::ui::ScreenLoader::FromText(R"({"kind": "Panel", "name": "Panel", "color": "#102030",
        "anchor": "stretch", "children": [
          {"kind": "Widget", "name": "Preview", "anchor": "top-left", "pivot": [0, 0], "position": [200, 100],
           "size": [640, 360]},
          {"kind": "Panel", "name": "Dialog", "color": "#ff0000", "size": [300, 200]}]})",
                                                         "test screen"));
    engine::ui::Widget* frame = canvas->Find("Panel/Preview");
    ASSERT_NE(frame, nullptr);
    stage->HostIn(*frame);
    engine::Camera* view = stage->camera();
    ASSERT_NE(view, nullptr);
    Seconds(0.1f);

    // The menu's panel, then the preview's own background (its view), then the dialog on top.
    auto index = [&](engine::Color c) {
        // The first match is returned, or -1 when the colour was not drawn in the last frame.
        for (size_t i = 0; i < renderer.fills.size(); ++i)
            if (renderer.fills[i] == c) return static_cast<int>(i);
        return -1;
    };
    // Colours are compared with ==, so each part is written as its hex byte over 255, not as a
    // rounded decimal.
    const int panel = index(engine::Color(0x10 / 255.0f, 0x20 / 255.0f, 0x30 / 255.0f, 1));
    const int preview = index(view->backgroundColor);
    const int dialog = index(engine::Color(1, 0, 0, 1));
    // Needed besides the next check: a missing panel gives -1, and any preview index would then
    // count as greater.
    EXPECT_GE(panel, 0);
    EXPECT_GT(preview, panel);
    EXPECT_GT(dialog, preview);
    // If the preview's camera also drew its view by itself, outside the widget, the same
    // background would appear a second time.
    EXPECT_EQ(std::count(renderer.fills.begin(), renderer.fills.end(), view->backgroundColor), 1)
        << "drawn by its widget only";
    ASSERT_EQ(renderer.clips.size(), 1u);
    // The clip follows the widget's place on the screen: 200 from the left and 640 wide, as in the
    // JSON above.
    EXPECT_FLOAT_EQ(renderer.clips[0].x, 200);
    EXPECT_FLOAT_EQ(renderer.clips[0].w, 640);

    stage->Hide();
    Seconds(0.1f);
    EXPECT_EQ(index(view->backgroundColor), -1) << "a hidden preview draws nothing";
    // The renderer is a local of this test and was installed by reference, so it must be taken out
    // before the function ends.
    engine::RenderSystem::Uninstall();
}

}  // namespace
}  // namespace game
