/*
 * Shows the campaign one map page at a time and opens the stage panel for a chosen stage. Binding
 * builds a list of stage buttons per map, and those buttons report a press through the event bus,
 * which leads back here to ShowStageInformation. Whatever changes the page, be it showing the
 * screen or the next and previous buttons, first sets currentMapIndex and then calls
 * UpdateWorldMapInformation, which redraws everything from the current progress. Map values and
 * widget names count from 1, while pages and currentMapIndex count from 0.
 */
#include "frontend/menu/MapChooser.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "foundation/EventDispatcher.h"
#include "foundation/FrontEndEnums.h"
#include "foundation/StaticValue.h"
#include "frontend/menu/MenuHost.h"
#include "gameplay/campaign/CampaignProgress.h"
#include "gameplay/hud/HudNavigation.h"
#include "profile/records/PlayerRecords.h"
#include "profile/static/GameData.h"

namespace game {

void MapChooser::OnBind() {
    totalMap = static_cast<int>(EnumMembers<MapType>().size());
    totalDifficulty = static_cast<int>(EnumMembers<Difficulty>().size());
    // Each map gets a page, even if none of its widgets is found below, so an index into pages
    // stays equal to the map's value minus 1.
    pages.assign(static_cast<size_t>(totalMap), {});
    for (int m = 0; m < totalMap; ++m) {
        const int stages = MapUtils::GetNumberOfStage(static_cast<MapType>(m + 1));
        // The buttons' callbacks keep their address: no reallocation after binding.
        pages[static_cast<size_t>(m)].reserve(static_cast<size_t>(stages));
        for (int s = 0; s < stages; ++s) {
            engine::ui::Widget* w = root()->Find(engine::Format("Maps/Map{0}/Stages/Stage{1}", {m + 1, s + 1}));
            // A stage without a widget is skipped, so a button's position in its page need not
            // match its stage number. Identify a button by stageNameId instead.
            if (w == nullptr) continue;
            StageButton& button = pages[static_cast<size_t>(m)].emplace_back();
            button.stageNameId = MapUtils::MakeStageId(m + 1, s + 1);
            button.Bind(w, owner());
        }
    }
    if (auto* b = FindButton("BtnNext")) b->onClick = [this] { NextMap(); };
    if (auto* b = FindButton("BtnPrevious")) b->onClick = [this] { PreviousMap(); };
}

void MapChooser::Start(StageInformation* stageInfo) {
    stageInfoController = stageInfo;
    if (root() == nullptr) return;
    // The stage buttons post this event with their id, so they need no pointer to this screen or
    // to the stage panel.
    EventDispatcher::Instance().RegisterListener<EventID::ClickStageOnWorldMap>(
        owner(), [this](const std::string& id) { ShowStageInformation(id); });
}

void MapChooser::OnShown() {
    if (root() == nullptr) return;
    const StageProgress progress = CampaignProgress::Current();
    if (HudNavigation::mapChooser == WorldMapNavigation::NextStageFromGame) {
        // The request is cleared before it is handled, so the next showing falls through to the
        // page of the player's own progress unless a new request is made.
        HudNavigation::mapChooser = WorldMapNavigation::None;
        const std::string next = StageAfterRun(progress, GameData::Instance().currentStage.id);
        SelectMapOf(next);
        // This has to run before the loop below: it loads the page's buttons, and their
        // look.playable is stale or still false until then.
        UpdateWorldMapInformation();
        // A stage whose map this build does not have stays closed on its page.
        for (const StageButton& b : pages[static_cast<size_t>(currentMapIndex)])
            if (b.stageNameId == next && b.look.playable) ShowStageInformation(next);
        return;
    }
    HudNavigation::mapChooser = WorldMapNavigation::None;
    SelectMapOf(MapUtils::GetCurrentProgressStageId(progress));
    UpdateWorldMapInformation();
}

void MapChooser::SelectMapOf(const std::string& stageId) {
    const int map = static_cast<int>(MapUtils::GetMapType(stageId));
    // Turns a map value into a page index: with 5 maps, value 3 gives page 2, value 0 is raised to
    // page 0 and value 9 is lowered to page 4. The inner max keeps the upper bound from dropping
    // to -1 when there are no maps, since std::clamp requires the bounds to be in order.
    currentMapIndex = std::clamp(map - 1, 0, std::max(totalMap - 1, 0));
}

void MapChooser::NextMap() {
    // On the last page nothing happens, not even the click sound. The same limit hides BtnNext
    // during the refresh.
    if (currentMapIndex + 1 >= totalMap) return;
    MenuHost::Current().PlayClick();
    ++currentMapIndex;
    UpdateWorldMapInformation();
}

void MapChooser::PreviousMap() {
    if (currentMapIndex <= 0) return;
    MenuHost::Current().PlayClick();
    --currentMapIndex;
    UpdateWorldMapInformation();
}

engine::ui::Widget* MapChooser::FirstFocus() const {
    if (currentMapIndex < 0 || static_cast<size_t>(currentMapIndex) >= pages.size()) return nullptr;
    engine::ui::Widget* last = nullptr;
    for (const StageButton& b : pages[static_cast<size_t>(currentMapIndex)]) {
        if (!b.look.playable) continue;
        // The stage the player is up to wins at once. Otherwise the walk goes on and `last` ends
        // as the playable button furthest along the page.
        if (b.look.focus) return b.root();
        last = b.root();
    }
    return last;
}

void MapChooser::ShowStageInformation(const std::string& stageId) {
    if (stageInfoController != nullptr) stageInfoController->Open(stageId);
}

void MapChooser::UpdateWorldMapInformation() {
    if (root() == nullptr) return;
    const StageProgress progress = CampaignProgress::Current();
    const auto map = static_cast<MapType>(currentMapIndex + 1);
    for (int m = 0; m < totalMap; ++m) {
        const bool current = m == currentMapIndex;
        SetActive(engine::Format("Maps/Map{0}", {m + 1}), current);
        if (auto* dot = FindImage(engine::Format("Pages/Dot{0}", {m + 1}))) dot->color = current ? kPageActive : kPageDeactive;
    }
    // Only the visible page is loaded. Buttons on other pages keep the look from their last
    // refresh until their page is selected.
    for (StageButton& b : pages[static_cast<size_t>(currentMapIndex)]) b.Load(progress);
    SetText("MapName", MapUtils::GetMapName(map));
    // One star per difficulty of each stage: 8 stages at 3 difficulties give 24.
    maxStar = totalDifficulty * MapUtils::GetNumberOfStage(map);
    currentStar = MapUtils::GetNumberOfStar(progress, map);
    SetText("Stars/Current", std::to_string(currentStar));
// GCC 12 at -O3 takes the text put in front of a string for an overlapping copy (a false
// -Wrestrict inside std::string's operator+).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
    SetText("Stars/Max", "/" + std::to_string(maxStar));
#pragma GCC diagnostic pop
    // The fill is a fraction from 0 to 1, so 12 of 24 stars gives 0.5. A map without stars shows
    // an empty bar instead of dividing by zero.
    if (auto* fill = FindImage("Boxes/Progress/Fill"))
        fill->SetFillAmount(maxStar > 0 ? static_cast<float>(currentStar) / static_cast<float>(maxStar) : 0.0f);
    SetActive("BtnNext", currentMapIndex + 1 < totalMap);
    SetActive("BtnPrevious", currentMapIndex > 0);

    auto& boxes = PlayerRecords::Instance().playerCampaignRewardProgress;
    // A map gets its reward record the first time its page is refreshed; a record already there is
    // left as it is.
    if (boxes.find(map) == boxes.end()) boxes.AddNewProgress(map);
    for (int i = 0; i < kBoxCount; ++i) {
        const std::string path = engine::Format("Boxes/Box{0}", {i + 1});
        const int threshold = BoxStarThreshold(maxStar, i, kBoxCount);
        SetText(path + "/Threshold", std::to_string(threshold));
        // The colour depends on the star count alone, not on the reward record. With 24 stars in
        // the map and 16 earned, the first two boxes are lit and the third is not.
        const bool reached = currentStar >= threshold;
        if (auto* box = FindImage(path)) box->color = reached ? kPageActive : kPageDeactive;
    }
}

}  // namespace game
