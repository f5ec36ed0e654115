/*
 * Adds a once-a-wave rule and a random type to the base item's pricing. isUsedCurrentWave carries
 * the rule: PostUse sets it, OnCompleteWave and Init clear it, and Refuses makes Consume reject
 * presses while it is set. ShowUsable mirrors the flag and the active state on both buttons, so it
 * has to run after a change to either.
 */
#include "gameplay/support/SupportBooster.h"

#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace game {

void SupportBooster::Bind(engine::ui::Widget* root) {
    BaseSupportItem::Bind(root);
    if (root == nullptr) return;
    boosterImage = root->Find<engine::ui::Button>("BoosterImage");
    textType = root->Find<engine::ui::Text>("BoosterImage/TextType");
    if (boosterImage != nullptr) boosterImage->onClick = [this] { Consume(); };
}

void SupportBooster::Init(engine::Component* owner) {
    // Cleared before the base Init, which calls Active and through it ShowUsable; a flag left from
    // the last run would leave the buttons unpressable.
    isUsedCurrentWave = false;
    BaseSupportItem::Init(owner);
    DrawType();
}

void SupportBooster::Active(bool isActive) {
    BaseSupportItem::Active(isActive);
    ShowUsable();
}

void SupportBooster::OnCompleteWave() {
    isUsedCurrentWave = false;
    ShowUsable();
    // With a limit of 5, the fifth use ends the drawing and the last type stays on the picture.
    if (countUsed < row().limit) DrawType();
}

void SupportBooster::DrawType() {
    type = kDrawn[static_cast<size_t>(engine::Random::Gameplay().Range(0, static_cast<int>(kDrawn.size())))];
    if (boosterImage != nullptr) boosterImage->color = TypeColor(type);
    if (textType != nullptr) textType->SetText(TypeName(type));
}

void SupportBooster::PostUse() {
    // Set before the event is posted, so a listener that tries another use at once is refused.
    isUsedCurrentWave = true;
    ShowUsable();
    EventDispatcher::Instance().PostEvent<EventID::UseSupportItemBooster>(nullptr, type);
}

// Pressable while the item is active and this wave's booster is still to be taken.
void SupportBooster::ShowUsable() {
    const bool usable = IsActive() && !isUsedCurrentWave;
    if (icon != nullptr) icon->interactable = usable;
    if (boosterImage != nullptr) boosterImage->interactable = usable;
}

engine::Color SupportBooster::TypeColor(BoosterType t) {
    switch (t) {
        case BoosterType::Damage:
            return {0.9f, 0.22f, 0.21f, 1};
        case BoosterType::Critical:
            return {1.0f, 0.6f, 0.0f, 1};
        case BoosterType::Speed:
            return {0.12f, 0.53f, 0.9f, 1};
        default:
            return {0.5f, 0.5f, 0.5f, 1};
    }
}

const char* SupportBooster::TypeName(BoosterType t) {
    switch (t) {
        case BoosterType::Damage:
            return "DAMAGE";
        case BoosterType::Critical:
            return "CRITICAL";
        case BoosterType::Speed:
            return "SPEED";
        default:
            return "";
    }
}

}  // namespace game
