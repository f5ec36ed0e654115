/*
 * Drives the boss panel by switching its parts on and off and tells the run, through events, when
 * it may go on. A warning ends by timer or by an earlier DeactiveWarning and posts
 * WarningBossDone; the introduction ends with its fight button and posts ShowInfoBossDone.
 */
#include "gameplay/hud/HudBoss.h"

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Widget.h"
#include "foundation/EventDispatcher.h"

namespace game {

void HudBoss::OnBind() {
    if (auto* b = FindButton("InfoBossMegatron/BtnFight")) b->onClick = [this] { StartFightingBoss(); };
    Init();
}

void HudBoss::Init() {
    Show(true);
    SetActive("Warning", false);
    SetActive("HpBar", false);
    SetActive("InfoBossMegatron", false);
}

void HudBoss::WarningBoss() {
    SetActive("Warning", true);
    PlaySfx("sfx_warning");
    // The warning's animation ends it; without one the boss would never come.
    if (owner() != nullptr) owner()->Invoke("WarningBoss", kWarningSeconds, [this] { DeactiveWarning(); });
}

// Reads the state from the widget itself; a panel without a root or a "Warning" child counts as
// not warning.
bool HudBoss::IsWarning() const {
    auto* w = root() != nullptr ? root()->Find("Warning") : nullptr;
    return w != nullptr && w->activeSelf();
}

void HudBoss::DeactiveWarning() {
    // Lets only the first call after a warning post the event, so a timer that fires after an
    // earlier end does nothing.
    if (!IsWarning()) return;
    SetActive("Warning", false);
    EventDispatcher::Instance().PostEvent<EventID::WarningBossDone>(nullptr);
}

void HudBoss::UpdateHP(float fraction) {
    // Any health update shows the bar, even after HideUI.
    SetActive("HpBar", true);
    if (auto* fill = FindImage("HpBar/Fill")) fill->SetFillAmount(fraction);
}

void HudBoss::HideUI() {
    SetActive("HpBar", false);
}

void HudBoss::SetIconBoss(int bossId) {
    if (auto* icon = FindImage("HpBar/Icon")) icon->SetSprite("Sprites/Boss/" + std::to_string(bossId));
}

void HudBoss::ShowInfoBossMegatron() {
    SetActive("InfoBossMegatron", true);
}

void HudBoss::StartFightingBoss() {
    SetActive("InfoBossMegatron", false);
    EventDispatcher::Instance().PostEvent<EventID::ShowInfoBossDone>(nullptr);
}

}  // namespace game
