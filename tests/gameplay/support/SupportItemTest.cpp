// The survival support items on their screen, pressed as a player presses them: what each use
// costs and in which currency, the limit of uses, a press the player cannot pay for, and the
// booster item's one booster a wave with a new draw after every wave.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiCanvas.h"
#include "fixtures/sandbox/GameSandbox.h"
#include "foundation/EventDispatcher.h"
#include "foundation/StaticValue.h"
#include "gameplay/support/HudSupport.h"
#include "profile/records/ProfileWorld.h"

namespace game::test {
namespace {

// Presses the items of a support panel in a scene of its own and judges each press by its effects:
// events posted, currency held and records stored. Listeners set up on the event bus count every
// use and keep the grenade amounts and booster types handed out. One test walks a table of items
// through their prices and limits; the other follows the booster's draws with a copy of the
// gameplay random stream. Currency is set through the player's records before the presses that
// depend on it.
class SupportItemTest : public ProfileWorld {
protected:
    void SetUp() override {
        GameSandbox::Open();
        ProfileWorld::SetUp();
        engine::SceneManager::RegisterScene("SupportItemTest", [](engine::Scene&) {});
        engine::SceneManager::LoadSceneNow("SupportItemTest");
        canvas = engine::SceneManager::ActiveScene().CreateGameObject("SurvivalHud")->AddComponent<engine::ui::UiCanvas>();
        panel.Bind(canvas->LoadScreen("UI/Hud/Support"), canvas);
        // A fatal failure in SetUp also keeps the test body from running, so nothing is pressed on
        // a panel without a screen.
        ASSERT_NE(panel.root(), nullptr);
        auto& bus = EventDispatcher::Instance();
        bus.RegisterListener<EventID::UseSupportItemBomb>(nullptr, [this] { ++posted[EventID::UseSupportItemBomb]; });
        bus.RegisterListener<EventID::UseSupportItemHP>(nullptr, [this] { ++posted[EventID::UseSupportItemHP]; });
        bus.RegisterListener<EventID::UseSupportItemGrenade>(nullptr, [this](int n) {
            ++posted[EventID::UseSupportItemGrenade];
            grenadesGiven.push_back(n);
        });
        bus.RegisterListener<EventID::UseSupportItemBooster>(nullptr, [this](BoosterType t) {
            ++posted[EventID::UseSupportItemBooster];
            boostersGiven.push_back(t);
        });
    }
    // Takes things down in the reverse order of SetUp: the runtime goes while the profile is still
    // there, and the sandbox closes last.
    void TearDown() override {
        engine::Runtime::Reset();
        ProfileWorld::TearDown();
        GameSandbox::Close();
    }
    // Reaches the amount by consuming or receiving the difference rather than writing the field.
    // With 100000 held and 19 wanted, it consumes 99981. Because held is a reference, the second
    // condition and the assertion see the value after that change.
    void Hold(SupportResource resource, int amount) {
        auto& r = records().playerResources;
        int& held = resource == SupportResource::Coin ? r.coin : r.gem;
        if (held > amount) resource == SupportResource::Coin ? r.ConsumeCoin(held - amount) : r.ConsumeGem(held - amount);
        if (held < amount) resource == SupportResource::Coin ? r.ReceiveCoin(amount - held) : r.ReceiveGem(amount - held);
        ASSERT_EQ(held, amount);
    }
    int Held(SupportResource resource) {
        return resource == SupportResource::Coin ? records().playerResources.coin : records().playerResources.gem;
    }
    // Runs one frame, then clicks. The result tells only whether the click was taken, not whether
    // the item was used: a press the player cannot pay for still returns true, while a spent item
    // returns false.
    bool Press(const std::string& button) {
        engine::Runtime::Step(1.0 / 60.0);
        return canvas->Click("Support/Items/" + button);
    }
    // A widget under a hidden parent counts as not shown, and so does a missing one.
    bool Shown(const std::string& path) {
        engine::ui::Widget* w = panel.Find(std::string("Items/") + path);
        return w != nullptr && w->activeInHierarchy();
    }
    // What a press must leave alone when it is refused.
    std::string StoredRecords() { return Stored("player_resources_data") + "|" + Stored("player_grenades_data"); }
    static void CompleteWave() { EventDispatcher::Instance().PostEvent<EventID::CompleteWave>(nullptr); }

    engine::ui::UiCanvas* canvas = nullptr;
    HudSupport panel;
    // Indexing creates a zero count, so an event that was not posted compares as 0 uses.
    std::map<EventID, int> posted;
    std::vector<int> grenadesGiven;
    std::vector<BoosterType> boostersGiven;
};

TEST_F(SupportItemTest, EachItemCostsItsPricesUpToItsLimitAndAShortfallDoesNothing) {
    struct Case {
        SupportKind kind;
        const char* name;    // the item's widget
        const char* button;  // what the player presses (the booster's picture covers its icon)
        EventID event;
        SupportResource pays;
        // The first use costs firstPrice and each later one laterPrice. The booster, at 0, 20 and
        // a limit of 5, costs 80 gems over all its uses.
        int firstPrice, laterPrice, limit;
    };
    const Case cases[] = {
        {SupportKind::Bomb, "Bomb", "Bomb/Icon", EventID::UseSupportItemBomb, SupportResource::Gem, 0, 20, 2},
        {SupportKind::RestoreHp, "RestoreHp", "RestoreHp/Icon", EventID::UseSupportItemHP, SupportResource::Gem, 0, 40,
         2},
        {SupportKind::Grenades, "Grenades", "Grenades/Icon", EventID::UseSupportItemGrenade, SupportResource::Coin, 5000,
         5000, 2},
        {SupportKind::Booster, "Booster", "Booster/BoosterImage", EventID::UseSupportItemBooster, SupportResource::Gem,
         0, 20, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string item = c.name;
        const SupportResource other = c.pays == SupportResource::Coin ? SupportResource::Gem : SupportResource::Coin;
        panel.Init();
        // The lists of grenades and boosters given need no clearing here, because each is filled
        // by a single case of the table.
        posted.clear();
        const int grenadesBefore = records().playerGrenades.GetQuantityHave(StaticValue::GRENADE_ID_F1);
        for (int use = 0; use < c.limit; ++use) {
            SCOPED_TRACE(testing::Message() << "use " << use + 1);
            const int price = use == 0 ? c.firstPrice : c.laterPrice;
            EXPECT_EQ(Shown(item + "/GroupFree"), price == 0);
            EXPECT_EQ(Shown(item + "/GroupPrice"), price > 0);
            engine::ui::Text* text = panel.FindText("Items/" + item + "/GroupPrice/TextPrice");
            ASSERT_NE(text, nullptr);
            if (price > 0) {
                EXPECT_EQ(text->text(), engine::Format("{0:n0}", {price}));
                // One short of the price (and plenty of the other currency): nothing at all.
                Hold(c.pays, price - 1);
                Hold(other, 100000);
                EXPECT_EQ(text->color, StaticValue::colorNotEnoughMoney);
                // Taken after both Hold calls, which change the records themselves, so any
                // difference from here on comes from the refused press.
                const std::string stored = StoredRecords();
                const int64_t writes = ProfileManager::DiskWrites();
                // The button still takes the click; it is the item that turns the use down.
                EXPECT_TRUE(Press(c.button));
                EXPECT_EQ(posted[c.event], use);
                EXPECT_EQ(panel.Item(c.kind).countUsed, use);
                EXPECT_EQ(Held(c.pays), price - 1);
                EXPECT_EQ(StoredRecords(), stored);
                EXPECT_EQ(ProfileManager::DiskWrites(), writes);
            }
            // Exactly the price, and none of the other currency.
            Hold(c.pays, price);
            Hold(other, 0);
            if (price > 0) {
                EXPECT_EQ(text->color, BaseSupportItem::kColorPayable);
            }
            // Read after the currency is set, so the difference below counts only the writes of
            // this press.
            const int64_t paidWrites = ProfileManager::PaidWrites();
            EXPECT_TRUE(Press(c.button));
            EXPECT_EQ(posted[c.event], use + 1);
            EXPECT_EQ(Held(c.pays), 0);
            // The price and what the item stores are one transaction.
            const bool stores = price > 0 || c.kind == SupportKind::Grenades;
            // A free bomb stores nothing and expects 0 paid writes. Grenades at 5000 coins expect
            // 1, which must cover both the price and the grenades added.
            EXPECT_EQ(ProfileManager::PaidWrites() - paidWrites, stores ? 1 : 0);
            // The booster can be used once a wave, so without this its next use would be refused
            // before the limit is reached.
            if (c.kind == SupportKind::Booster) CompleteWave();
        }
        // At the limit the item is spent for the run, however much the player holds.
        Hold(c.pays, 100000);
        EXPECT_FALSE(panel.Item(c.kind).IsActive());
        EXPECT_FALSE(Shown(item + "/GroupFree"));
        EXPECT_FALSE(Shown(item + "/GroupPrice"));
        EXPECT_FALSE(Press(c.button));
        // Consume is called directly to show that the limit holds in the item too, not just in its
        // button.
        EXPECT_FALSE(panel.Item(c.kind).Consume());
        EXPECT_EQ(posted[c.event], c.limit);
        EXPECT_EQ(Held(c.pays), 100000);
        if (c.kind == SupportKind::Grenades) {
            // With a limit of 2 the event carried 10 twice, and the player holds 20 more F1
            // grenades than before.
            EXPECT_EQ(grenadesGiven, std::vector<int>(c.limit, 10));
            EXPECT_EQ(records().playerGrenades.GetQuantityHave(StaticValue::GRENADE_ID_F1), grenadesBefore + 10 * c.limit);
        }
    }
}

TEST_F(SupportItemTest, TheBoosterItemGivesOneBoosterAWaveAndDrawsAgainAfterEveryWave) {
    engine::Random::SeedAll(20261225);
    // The copy is made after seeding and before Init, which makes the first draw, so both streams
    // start from the same state. From then on each draw of the item must be matched by one
    // nextDraw call.
    engine::Random expected = engine::Random::Gameplay();
    auto nextDraw = [&expected] { return SupportBooster::kDrawn[static_cast<size_t>(expected.Range(0, 3))]; };
    Hold(SupportResource::Gem, 1000);
    panel.Init();
    SupportBooster& booster = panel.booster;
    EXPECT_EQ(booster.type, nextDraw());
    std::set<BoosterType> drawn{booster.type};
    std::vector<BoosterType> offered;
    // Uses in the even waves, none in the odd ones: five uses take ten waves.
    for (int wave = 0; booster.IsActive(); ++wave) {
        // Uses fall at indices 0, 2, 4, 6 and 8, so the booster should be spent before index 10.
        // The assertion ends the loop if it is not.
        ASSERT_LT(wave, 10);
        SCOPED_TRACE(testing::Message() << "wave " << wave + 1);
        if (wave % 2 == 0) {
            // Noted before the wave ends, because completing the wave draws a new type.
            offered.push_back(booster.type);
            EXPECT_TRUE(Press("Booster/BoosterImage"));
            // Read after the first press has been paid for, so the comparison below shows the
            // second press alone.
            const int gems = Held(SupportResource::Gem);
            // The second in a wave is refused: the picture and the icon no longer take presses.
            EXPECT_FALSE(Press("Booster/BoosterImage"));
            EXPECT_FALSE(booster.Consume());
            EXPECT_EQ(Held(SupportResource::Gem), gems);
            EXPECT_EQ(boostersGiven, offered);
        }
        CompleteWave();
        // A spent booster draws nothing, so nextDraw must not be called for it either, or the copy
        // would run ahead of the gameplay stream.
        if (booster.IsActive()) {
            EXPECT_EQ(booster.type, nextDraw());
            EXPECT_EQ(panel.FindText("Items/Booster/BoosterImage/TextType")->text(), SupportBooster::TypeName(booster.type));
            drawn.insert(booster.type);
        }
    }
    EXPECT_EQ(boostersGiven.size(), 5u);
    // The first use is free and the other four cost 20 gems each, which leaves 920.
    EXPECT_EQ(Held(SupportResource::Gem), 1000 - 4 * 20);
    // This depends on the seed: the nine draws, one from Init and eight after waves, must bring up
    // every type. Another seed might miss one.
    EXPECT_EQ(drawn, (std::set<BoosterType>{BoosterType::Damage, BoosterType::Critical, BoosterType::Speed}));
    // Spent: later waves draw nothing more.
    CompleteWave();
    // An extra draw by the spent item would put the gameplay stream a step ahead of the copy, and
    // their next raw numbers would differ.
    EXPECT_EQ(engine::Random::Gameplay().NextU64(), expected.NextU64());
}

}  // namespace
}  // namespace game::test
