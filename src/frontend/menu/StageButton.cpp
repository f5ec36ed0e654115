/*
 * Draws one stage of a world-map page and reports when it is pressed. Load computes the look from
 * the progress and applies it to the widgets, and SelectStage later relies on that stored look, so
 * a button that was never loaded ignores presses.
 */
#include "frontend/menu/StageButton.h"

#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/EventDispatcher.h"
#include "frontend/menu/MenuHost.h"
#include "profile/static/GameData.h"

namespace game {

void StageButton::OnBind() {
    if (auto* b = dynamic_cast<engine::ui::Button*>(root())) b->onClick = [this] { SelectStage(); };
}

void StageButton::Load(const StageProgress& progress) {
    if (root() == nullptr) return;
    // A stage whose map resource is absent is never playable, whatever the progress says.
    const bool mapExists = engine::Resources::Exists(MapUtils::GetMapPrefab(stageNameId), engine::ResourceKind::Text);
    look = LookOfStage(progress, stageNameId, mapExists);
    SetText("Label", stageNameId);
    SetActive("Lock", look.locked && !look.playable);  // the stage the player is up to is open
    SetActive("Focus", look.focus);
    SetActive("Stars", !look.locked);
    ActiveStars(look.litStars);
    // Uses the same condition as the lock above, so colour and lock icon agree.
    root()->color = look.locked && !look.playable ? kLockedColor : kOpenColor;
    root()->interactable = look.playable;
}

void StageButton::ActiveStars(int number) {
    for (int i = 0; i < 3; ++i) {
        engine::ui::Text* star = FindText("Stars/Star" + std::to_string(i + 1));
        if (star != nullptr) star->color = i < number ? kStarLit : kStarUnlit;
    }
}

void StageButton::SelectStage() {
    // Repeats the interactable rule, because SelectStage is public and can be called without a
    // press.
    if (!look.playable) return;
    MenuHost::Current().PlayClick();
    EventDispatcher::Instance().PostEvent<EventID::ClickStageOnWorldMap>(nullptr, stageNameId);
    if (GameData::Instance().isShowingTutorial && stageNameId == "1.1")
        EventDispatcher::Instance().PostEvent<EventID::SubStepSelectStage>(nullptr);
}

}  // namespace game
