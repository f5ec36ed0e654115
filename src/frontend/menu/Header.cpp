/*
 * Fills the top bar from PlayerRecords and keeps it current through bus events. Start registers
 * the listeners and then calls FillData; after that an event touches only the rank block or one
 * currency. The amount an event carries goes only into the floating text, while totals are read
 * again from the records, so the records must already be changed when a listener runs.
 */
#include "frontend/menu/Header.h"

#include "engine/core/Component.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/EventDispatcher.h"
#include "profile/records/PlayerRecords.h"
#include "profile/static/StaticRankData.h"
#include "progression/rewards/ProfileStartup.h"
#include "progression/rewards/RankProgress.h"
#include "progression/rewards/ResourcesChangeText.h"

namespace game {

// The root must be bound beforehand: without it this returns before registering, and the bar
// follows no events unless Start is called again.
void Header::Start() {
    if (root() == nullptr) return;
    auto& bus = EventDispatcher::Instance();
    const engine::Object* o = owner();
    // Experience can change the level as well as the bar, so the amount is ignored and the whole
    // rank block is rebuilt.
    bus.RegisterListener<EventID::ReceiveExp>(o, [this](int) { UpdatePlayerInfo(); });
    bus.RegisterListener<EventID::ReceiveCoin>(o, [this](int v) { ChangeValueCoin(true, v); });
    bus.RegisterListener<EventID::ReceiveGem>(o, [this](int v) { ChangeValueGem(true, v); });
    bus.RegisterListener<EventID::ReceiveMedal>(o, [this](int v) { ChangeValueMedal(true, v); });
    bus.RegisterListener<EventID::ConsumeCoin>(o, [this](int v) { ChangeValueCoin(false, v); });
    bus.RegisterListener<EventID::ConsumeGem>(o, [this](int v) { ChangeValueGem(false, v); });
    bus.RegisterListener<EventID::ConsumeMedal>(o, [this](int v) { ChangeValueMedal(false, v); });
    FillData();
}

void Header::FillData() {
    UpdatePlayerInfo();
    UpdateCoinText();
    UpdateGemText();
    UpdateMedalText();
    // A profile that was loaded but cannot be written says so for as long as the menu shows (a
    // menu that no start-up ran before, as in a test, has nothing to say).
    const ProfileStartupReport& profile = ProfileStartup::Report();
    SetActive("NotSaved", profile.loaded && !profile.writable);
}

void Header::UpdatePlayerInfo() {
    const PlayerProfile& p = PlayerRecords::Instance().playerProfile;
    SetText("Rank/Level", RankProgress::LevelText(p.level));
    SetText("Rank/Name", StaticRankTable::GetRankName(p.level));
    SetText("Rank/Icon/Number", std::to_string(p.level));
    if (auto* fill = FindImage("Rank/Bar/Fill")) fill->sizeDelta.x = RankProgress::BarWidth(p.level, p.exp);
}

float Header::BarWidth() const {
    // A layout without the fill image also gives 0, so 0 alone does not prove an empty bar.
    auto* fill = FindImage("Rank/Bar/Fill");
    return fill != nullptr ? fill->sizeDelta.x : 0.0f;
}

void Header::UpdateCoinText() {
    SetText("Coin/Value", engine::TextN0(PlayerRecords::Instance().playerResources.coin));
}
void Header::UpdateGemText() {
    SetText("Gem/Value", engine::TextN0(PlayerRecords::Instance().playerResources.gem));
}
void Header::UpdateMedalText() {
    SetText("Medal/Value", engine::TextN0(PlayerRecords::Instance().playerResources.medal));
}

// `isReceive` shapes only the floating text; the total is rewritten the same way for both
// directions.
void Header::ChangeValueCoin(bool isReceive, int value) {
    UpdateCoinText();
    ShowChange("Coin", isReceive, value);
}
void Header::ChangeValueGem(bool isReceive, int value) {
    UpdateGemText();
    ShowChange("Gem", isReceive, value);
}
void Header::ChangeValueMedal(bool isReceive, int value) {
    UpdateMedalText();
    ShowChange("Medal", isReceive, value);
}

// The currency name doubles as the path of its box: "Coin" is the parent of the "Coin/Value" text.
void Header::ShowChange(const char* currency, bool isReceive, int value) {
    engine::ui::Widget* box = Find(currency);
    if (box == nullptr) return;
    // Just under the currency's box.
    ResourcesChangeText* text = ResourcesChangeText::Active(isReceive, value, {0, 70}, *box);
    // A pooled text can still carry the look of its last use, so its style is set again each time.
    text->fontSize = 34;
    text->align = engine::TextAlign::Center;
    text->sizeDelta = {240, 50};
    text->outlineWidth = 2;
    if (owner() == nullptr || !owner()->gameObject()->activeInHierarchy()) return;
    // The counter rises first, giving HeaderChangeText1, HeaderChangeText2 and so on, so
    // overlapping changes have timers with distinct names.
    owner()->Invoke("HeaderChangeText" + std::to_string(++changeTexts_), kChangeTextSeconds,
                    [text] { text->Deactive(); });
}

}  // namespace game
