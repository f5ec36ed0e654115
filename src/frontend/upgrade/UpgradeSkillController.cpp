/*
 * Builds the skill tree's nodes once at binding, then redraws them and the information panel from
 * the player's records. Opening clears the selection and fills the tree; pressing a node stores
 * its id in selectingSkillId, which the panel, the train and upgrade buttons and the highlights
 * all follow. A purchase or reset goes through the rules' free functions, and only a result of
 * Done redraws the tree. Prices, levels and marks are asked for again on each redraw rather than
 * worked out here.
 */
#include "frontend/upgrade/UpgradeSkillController.h"

#include <cctype>

#include "engine/core/Component.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "foundation/EventDispatcher.h"
#include "foundation/StaticValue.h"
#include "frontend/menu/MenuHost.h"
#include "profile/records/PlayerRecords.h"
#include "profile/static/GameData.h"
#include "progression/upgrades/SkillPurchases.h"

namespace game {

namespace {

constexpr float kNodeSize = 140;
constexpr float kColumnX[] = {-340, 0, 340};  // Offense, Defense, Utility from the tree's centre
constexpr SkillCatergory kColumns[] = {SkillCatergory::Offense, SkillCatergory::Defense, SkillCatergory::Utility};

// Utility leaves the switch and takes the last return, which also answers for a value outside the
// three columns.
engine::Color ColumnColor(SkillCatergory category) {
    switch (category) {
        case SkillCatergory::Offense:
            return {0.75f, 0.27f, 0.25f, 1};
        case SkillCatergory::Defense:
            return {0.23f, 0.47f, 0.76f, 1};
        case SkillCatergory::Utility:
            break;
    }
    return {0.25f, 0.6f, 0.32f, 1};
}
constexpr engine::Color kNodeLockedColor{0.16f, 0.2f, 0.28f, 1};
constexpr engine::Color kNodeHighlightColor{1.0f, 0.84f, 0.2f, 1};

// Gives null while the skill table is not loaded, so callers check the row before reading it.
const StaticDevazSkillData* SkillRow(int skillId) {
    const auto& table = GameData::Instance().staticDevazSkillData;
    return table ? table->GetData(skillId) : nullptr;
}

std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Two letters for a node: the first letters of the first two words.
std::string Initials(const std::string& name) {
    std::string out;
    bool start = true;
    for (char c : name) {
        if (c == ' ') {
            start = true;
            continue;
        }
        // `start` stays true over repeated spaces, so they add nothing: "phoenix  down" gives
        // "PD", and a one-word name gives a single letter.
        if (start && out.size() < 2) out.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
        start = false;
    }
    return out;
}

std::string ValueText(float value) {
    return engine::Format("{0}", {value});
}

// Returns the label so that the caller can override the centred, stretched defaults, as the level
// label in BuildNodes does.
engine::ui::Text* AddLabel(engine::ui::Widget* parent, const std::string& name, const std::string& text, float size) {
    auto* label = parent->Add<engine::ui::Text>(name, text);
    label->Stretch();
    label->fontSize = size;
    label->align = engine::TextAlign::Center;
    label->outlineColor = engine::Color::Black();
    label->outlineWidth = 2;
    return label;
}

}  // namespace

// The id and level are stored even without a button, so NodeOf can still find the node. Each child
// widget is looked up by the name BuildNodes gave it, and a missing one is skipped.
void NodeSkill::Load(int skillId, int skillLevel, bool canLearn) {
    id = skillId;
    level = skillLevel;
    if (button == nullptr) return;
    const StaticDevazSkillData* row = SkillRow(skillId);
    button->color = level > 0 && row != nullptr ? ColumnColor(row->catergory) : kNodeLockedColor;
    if (auto* initials = button->Find<engine::ui::Text>("Initials"))
        initials->color = level > 0 ? engine::Color::White() : engine::Color{0.55f, 0.6f, 0.7f, 1};
    if (auto* text = button->Find<engine::ui::Text>("Level")) {
        text->SetActive(level > 0);
        text->SetText(std::to_string(level));
    }
    if (engine::ui::Widget* mark = button->Find("CanLearn")) mark->SetActive(canLearn);
}

void NodeSkill::SetHighlight(bool on) {
    if (button == nullptr) return;
    if (engine::ui::Widget* highlight = button->Find("Highlight")) highlight->SetActive(on);
}

// The coroutine keeps only the effect widget across frames and does not touch the NodeSkill after
// its first wait. The widget has to live until the flash ends.
engine::Coroutine NodeSkill::PlayUpgradeEffect() {
    engine::ui::Widget* effect = button != nullptr ? button->Find("Effect") : nullptr;
    if (effect == nullptr) co_return;
    constexpr float kSeconds = 0.5f;
    effect->SetActive(true);
    for (float t = 0; t < kSeconds; t += engine::Time::unscaledDeltaTime()) {
        // Fades linearly from 0.8: at t = 0.25 the alpha is 0.8 * (1 - 0.5) = 0.4.
        effect->alpha = 0.8f * (1 - t / kSeconds);
        co_await engine::NextFrame();
    }
    // The last alpha drawn is still above zero, so the widget has to be hidden to end the flash.
    effect->SetActive(false);
}

// Has to match the button names made in BuildNodes: skill 6 gives "Tree/Nodes/Skill6".
std::string UpgradeSkillController::NodePath(int skillId) {
    return "Tree/Nodes/Skill" + std::to_string(skillId);
}

void UpgradeSkillController::OnBind() {
    if (auto* b = FindButton(kBackPath))
        b->onClick = [this] {
            // Tested at the press, not at binding, so the menu may set onBack later.
            if (onBack) onBack();
        };
    if (auto* b = FindButton(kTrainPath)) b->onClick = [this] { TrainSkill(); };
    if (auto* b = FindButton(kUpgradePath)) b->onClick = [this] { UpgradeSkill(); };
    if (auto* b = FindButton(kResetPath)) b->onClick = [this] { ResetPoints(); };
    if (auto* b = FindButton(kDevazIconPath)) b->onClick = [this] { ClickDevazIcon(); };
    BuildNodes();
    // The screen stays hidden after binding until Open shows it.
    Show(false);
}

void UpgradeSkillController::BuildNodes() {
    engine::ui::Widget* nodes = Find("Tree/Nodes");
    if (nodes == nullptr) return;
    // Old widgets and the node arrays are both emptied, so binding again does not double the tree.
    nodes->ClearChildren();
    std::vector<NodeSkill>* arrays[] = {&nodeOffense, &nodeDefense, &nodeUtility};
    for (size_t column = 0; column < 3; ++column) {
        std::vector<NodeSkill>& array = *arrays[column];
        array.clear();
        // LoadSkillTree asks for the same list and pairs it with this array by index, so both must
        // use the same column order and soldier.
        const std::vector<int> ids = SkillIdsOf(devazId, kColumns[column]);
        for (size_t i = 0; i < ids.size(); ++i) {
            const int id = ids[i];
            const StaticDevazSkillData* row = SkillRow(id);
            // Two nodes a row, rows down from under the column's heading.
            auto* button = nodes->Add<engine::ui::Button>("Skill" + std::to_string(id));
            button->SetAnchors({0.5f, 0}, {0.5f, 0});
            button->pivot = {0.5f, 0};
            button->sizeDelta = {kNodeSize, kNodeSize};
            // Even indexes go left of the column's centre and odd ones right; i / 2 is the row.
            // The fourth Offense skill (i = 3) lands at x = -340 + 80 = -260, y = 110 + 1 * 180 =
            // 290.
            button->anchoredPosition = {kColumnX[column] + (i % 2 == 0 ? -80.0f : 80.0f),
                                        110.0f + static_cast<float>(i / 2) * 180.0f};
            button->highlightedColor = {1, 1, 1, 1};
            button->normalColor = {0.9f, 0.9f, 0.9f, 1};
            button->pressedColor = {0.7f, 0.7f, 0.7f, 1};
            auto* highlight = button->Add<engine::ui::Panel>("Highlight");
            highlight->Stretch(-10);
            // With a clear fill only the border shows, so the highlight does not cover the node.
            highlight->color = engine::Color::Clear();
            highlight->borderColor = kNodeHighlightColor;
            highlight->borderWidth = 6;
            // The overlays ignore raycasts so that a press reaches the node's button beneath them.
            highlight->raycastTarget = false;
            highlight->SetActive(false);
            AddLabel(button, "Initials", Initials(row != nullptr ? row->skillName : ""), 56);
            auto* level = AddLabel(button, "Level", "0", 30);
            level->align = engine::TextAlign::Right;
            level->verticalAlign = engine::ui::VerticalAlign::Bottom;
            level->Stretch(8);
            auto* effect = button->Add<engine::ui::Panel>("Effect");
            effect->Stretch();
            effect->color = engine::Color::White();
            effect->raycastTarget = false;
            effect->SetActive(false);
            auto* mark = button->Add<engine::ui::Panel>("CanLearn");
            mark->SetAnchors({1, 0}, {1, 0});
            mark->pivot = {1, 0};
            mark->sizeDelta = {36, 36};
            mark->anchoredPosition = {6, -6};
            mark->color = {0.3f, 0.85f, 0.4f, 1};
            mark->raycastTarget = false;
            AddLabel(mark, "Plus", "+", 30);
            // The id is captured by value because the loop variable is gone when the press comes.
            button->onClick = [this, id] { OnSelectNodeSkill(id); };
            // The node's id stays -1 until LoadSkillTree fills it, so NodeOf finds no skill before
            // the first Open.
            NodeSkill node;
            node.button = button;
            array.push_back(node);
        }
    }
}

// The pointer leads into one of the node vectors and is valid only until BuildNodes refills them.
// Null when no node carries the id.
NodeSkill* UpgradeSkillController::NodeOf(int skillId) {
    for (std::vector<NodeSkill>* array : {&nodeOffense, &nodeDefense, &nodeUtility})
        for (NodeSkill& node : *array)
            if (node.id == skillId) return &node;
    return nullptr;
}

// When loading fails nothing is shown. ResetUI runs before LoadSkillTree so that the tree is drawn
// without the previous visit's highlight.
void UpgradeSkillController::Open() {
    if (!Load()) return;
    Show(true);
    ResetUI();
    LoadSkillTree();
}

void UpgradeSkillController::Close() {
    Show(false);
}

void UpgradeSkillController::LoadSkillTree() {
    remainingPoints = RemainingSkillPoints(devazId);
    SetText(kPointsPath, engine::Format(kPointsText, {remainingPoints}));
    std::vector<NodeSkill>* arrays[] = {&nodeOffense, &nodeDefense, &nodeUtility};
    for (size_t column = 0; column < 3; ++column) {
        const std::vector<int> ids = SkillIdsOf(devazId, kColumns[column]);
        std::vector<NodeSkill>& array = *arrays[column];
        // Bounded by both lengths, so a list that differs from the one used at building never
        // reads past either end.
        for (size_t i = 0; i < array.size() && i < ids.size(); ++i) {
            const SkillOffer offer = SkillOfferOf(devazId, ids[i]);
            array[i].Load(ids[i], offer.level, offer.canLearnMark);
            // Puts the highlight back on the selected node, so a redraw after a purchase keeps the
            // selection visible.
            array[i].SetHighlight(ids[i] == selectingSkillId);
        }
    }
}

void UpgradeSkillController::OnSelectNodeSkill(int skillId) {
    MenuHost::Current().PlayClick();
    // Comes before the early return below, so the tutorial step is posted even when the skill is
    // already selected.
    if (GameData::Instance().isShowingTutorial && skillId == 6)
        EventDispatcher::Instance().PostEvent<EventID::SubStepSelectSkillPhoenixDown>(nullptr);
    for (std::vector<NodeSkill>* array : {&nodeOffense, &nodeDefense, &nodeUtility})
        for (NodeSkill& node : *array) node.SetHighlight(node.id == skillId);
    // A second press on the selected node leaves the panel as it is. Otherwise the id must be
    // stored before UpdateInformation, which reads it.
    if (skillId == selectingSkillId) return;
    selectingSkillId = skillId;
    SetActive("Info/Guide", false);
    UpdateInformation();
}

void UpgradeSkillController::UpdateInformation() {
    const StaticDevazSkillData* row = SkillRow(selectingSkillId);
    // Without a row the panel falls back to its empty state. ResetUI does not call back into this
    // method, so the two cannot loop.
    if (row == nullptr) {
        ResetUI();
        return;
    }
    const SkillOffer offer = SkillOfferOf(devazId, selectingSkillId);
    const int s = offer.level;
    SetText("Info/Name", Upper(row->skillName));
    SetText("Info/Level", engine::Format("LEVEL {0}/{1}", {s, row->maxLevel}));
    SetText(std::string(kDevazIconPath) + "/Initials", Initials(row->skillName));
    if (auto* icon = FindButton(kDevazIconPath)) icon->color = ColumnColor(row->catergory);
    std::string sub = row->descriptionSub + " ";
    for (size_t i = 0; i < row->values.size(); ++i) {
        if (i > 0) sub += "/";
        const std::string value = ValueText(row->values[i]);
        // The comparison is signed on purpose: at level 0, s - 1 is -1 and no value turns green,
        // while at level 2 the value at index 1 does.
        sub += static_cast<int>(i) == s - 1 ? "<color=green>" + value + "</color>" : value;
    }
    SetText("Info/SubDescription", sub);
    // The level's value, or the first level's before the skill is learnt.
    const size_t at = s >= 1 ? static_cast<size_t>(s - 1) : 0;
    // A level with no matching entry in the values gives an empty text instead of reading past the
    // end.
    const std::string value = at < row->values.size() ? ValueText(row->values[at]) : std::string();
    SetText("Info/MainDescription", engine::Format(row->descriptionMain, {value}));
    SetActive(kTrainPath, s == 0 && offer.canTrain);
    SetActive(kUpgradePath, offer.upgradePrice.has_value());
    // Falls to 0 when no upgrade is on offer, so the price of the skill selected before does not
    // linger.
    priceUpgrade = offer.upgradePrice.value_or(0);
    if (offer.upgradePrice) {
        const std::string path = std::string(kUpgradePath) + "/Price/Value";
        SetText(path, engine::Format("{0:n0}", {priceUpgrade}));
        // The comparison is strict: having exactly the price keeps the normal colour.
        if (auto* t = FindText(path))
            t->color = PlayerRecords::Instance().playerResources.gem < priceUpgrade ? NotEnoughColor() : colorNormal;
    }
    // A purchase can change what a reset costs, and this method runs after each successful one, so
    // the reset price is renewed here too.
    UpdateResetPrice();
}

void UpgradeSkillController::UpdateResetPrice() {
    const int price = ResetPrice(devazId);
    const std::string path = std::string(kResetPath) + "/Price/Value";
    SetText(path, engine::Format("{0:n0}", {price}));
    if (auto* t = FindText(path))
        t->color = PlayerRecords::Instance().playerResources.gem < price ? NotEnoughColor() : colorNormal;
}

void UpgradeSkillController::ResetUI() {
    selectingSkillId = -1;
    priceUpgrade = 0;
    // A fallback letter, replaced below by the soldier's own initials when the soldier table has a
    // row.
    SetText(std::string(kDevazIconPath) + "/Initials", "J");
    if (auto* icon = FindButton(kDevazIconPath)) icon->color = {0.16f, 0.2f, 0.28f, 1};
    if (const auto& soldiers = GameData::Instance().staticDevazData)
        if (const StaticDevazData* soldier = soldiers->GetData(devazId))
            SetText(std::string(kDevazIconPath) + "/Initials", Initials(soldier->devazName));
    SetActive("Info/Guide", true);
    SetText("Info/Name", "");
    SetText("Info/Level", "");
    SetText("Info/SubDescription", "");
    SetText("Info/MainDescription", "");
    UpdateResetPrice();
    SetActive(kTrainPath, false);
    SetActive(kUpgradePath, false);
    // Highlights are cleared directly on the nodes because this method does not redraw the tree;
    // levels and points stay as last loaded.
    for (std::vector<NodeSkill>* array : {&nodeOffense, &nodeDefense, &nodeUtility})
        for (NodeSkill& node : *array) node.SetHighlight(false);
    EventDispatcher::Instance().PostEvent<EventID::ResetUISkillTree>(nullptr);
}

void UpgradeSkillController::ClickDevazIcon() {
    MenuHost::Current().PlayClick();
    // With nothing selected the panel is already empty, so ResetUISkillTree is not posted again.
    if (selectingSkillId != -1) ResetUI();
}

void UpgradeSkillController::TrainSkill() {
    MenuHost& host = MenuHost::Current();
    // The game:: prefix is needed: inside the class the plain name finds this method, not the free
    // function that applies the rule.
    const UpgradeResult result = game::TrainSkill(devazId, selectingSkillId);
    if (result != UpgradeResult::Done) {
        host.PlayClick();
        if (result == UpgradeResult::NoSkillPoints) host.Toast(kNoPointToast);
        // A refusal redraws the panel so that its buttons and price match the current records.
        // With nothing selected this is skipped, since the missing row would lead to a full
        // ResetUI.
        if (selectingSkillId != -1) UpdateInformation();
        return;
    }
    UpgradeSkillSuccess(selectingSkillId);
}

void UpgradeSkillController::UpgradeSkill() {
    MenuHost& host = MenuHost::Current();
    const UpgradeResult result = game::UpgradeSkill(devazId, selectingSkillId);
    if (result != UpgradeResult::Done) {
        // Only a lack of gems gets a toast; other refusals just click and refresh the panel.
        if (result == UpgradeResult::NotEnoughGems) host.Toast(kNotEnoughGemsToast);
        host.PlayClick();
        if (selectingSkillId != -1) UpdateInformation();
        return;
    }
    UpgradeSkillSuccess(selectingSkillId);
}

// Shared by training and upgrading, after the records have changed. skillId is a copy, so the
// steps below still name the bought skill even if UpdateInformation clears the selection.
void UpgradeSkillController::UpgradeSkillSuccess(int skillId) {
    LoadSkillTree();
    UpdateInformation();
    MenuHost::Current().PlaySfx(StaticValue::SOUND_SFX_UPGRADE_SUCCESS, 0.0f);
    EventDispatcher::Instance().PostEvent<EventID::UpgradeSkillSuccess>(nullptr, skillId);
    // The flash needs an owner to run the coroutine; without one the purchase still completes. The
    // skill id in the name gives each skill's flash its own name.
    if (NodeSkill* node = NodeOf(skillId); node != nullptr && owner() != nullptr)
        owner()->StartCoroutine(node->PlayUpgradeEffect(), "SkillUpgradeEffect" + std::to_string(skillId));
    // The level is read after the purchase, so 1 means the skill has just been learnt; a later
    // upgrade to 2 does not post this step.
    if (GameData::Instance().isShowingTutorial && skillId == 6 && SkillOfferOf(devazId, skillId).level == 1)
        EventDispatcher::Instance().PostEvent<EventID::SubStepUnlockSkillPhoenixDown>(nullptr);
}

void UpgradeSkillController::ResetPoints() {
    MenuHost& host = MenuHost::Current();
    // Checks without resetting, so the question only appears when a reset is possible at that
    // moment.
    const UpgradeResult check = CheckResetSkills(devazId);
    if (check == UpgradeResult::NotEnoughGems) {
        host.Toast(kNotEnoughGemsToast);
        return;
    }
    if (check == UpgradeResult::NothingSpent) {
        host.Toast(kNothingSpentToast);
        return;
    }
    if (check != UpgradeResult::Done) return;
    host.PlayClick();
    host.Confirm(
        engine::Format(kResetText, {ResetPrice(devazId)}), kResetTitle,
        [this] {
            // Checked again: the gems or the points may have changed while the question was up.
            const UpgradeResult result = ResetSkills(devazId);
            // This runs later, when the question is answered, so the current host is fetched again
            // instead of capturing the earlier reference.
            MenuHost& answered = MenuHost::Current();
            if (result == UpgradeResult::NotEnoughGems) answered.Toast(kNotEnoughGemsToast);
            if (result == UpgradeResult::NothingSpent) answered.Toast(kNothingSpentToast);
            if (result != UpgradeResult::Done) return;
            // Both calls are needed, in this order: LoadSkillTree renews levels and points but
            // draws the old selection's highlight, which ResetUI then removes along with the
            // selection.
            LoadSkillTree();
            ResetUI();
        },
        nullptr);
}

}  // namespace game
