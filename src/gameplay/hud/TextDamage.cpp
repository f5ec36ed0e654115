/*
 * Keeps one floating number per burst of hits. ShowDamage starts a number and opens it for
 * merging, a caller asks Accepts before it calls AddDamage, and ShowText or Deactive closes it
 * again. ApplyStyle redraws the total after each hit.
 */
#include "gameplay/hud/TextDamage.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/TextLabel.h"
#include "units/AttackData.h"
#include "units/DamageNumber.h"

namespace game {

namespace {
// The ranks equal the values of Style, which lets callers cast them; reordering that enum breaks
// both casts.
int StyleRank(const AttackData& attack) {
    if (attack.weapon == WeaponType::Grenade) return 2;
    return attack.isCritical ? 1 : 0;
}
}  // namespace

void TextDamage::ShowDamage(const AttackData& attack, engine::Vector2 hitPoint, double now) {
    total_ = DamageNumber::Value(attack.damage, DamageNumber::RandomJitter());
    style_ = static_cast<Style>(StyleRank(attack));
    hitPoint_ = hitPoint;
    lastHit_ = now;
    merging_ = true;
    ApplyStyle();
}

bool TextDamage::Accepts(engine::Vector2 hitPoint, double now) const {
    // The window slides with each added hit: hits at 0, 0.3 and 0.6 s all merge, since no gap
    // exceeds 0.35 s.
    if (!merging_ || now - lastHit_ > kMergeSeconds || now < lastHit_) return false;
    // A square around the first hit, which AddDamage does not move, so a number cannot creep along
    // with its target.
    return std::fabs(hitPoint.x - hitPoint_.x) <= kMergeRadius && std::fabs(hitPoint.y - hitPoint_.y) <= kMergeRadius;
}

void TextDamage::AddDamage(const AttackData& attack, double now) {
    total_ += DamageNumber::Value(attack.damage, DamageNumber::RandomJitter());
    style_ = static_cast<Style>(std::max(static_cast<int>(style_), StyleRank(attack)));
    lastHit_ = now;
    ApplyStyle();
}

void TextDamage::ApplyStyle() {
    engine::TextLabel* l = label();
    l->SetText(std::to_string(total_));
    switch (style_) {
        case Style::Grenade:
            l->fontSize = sizeGrenadeDamage;
            l->color = colorGrenadeDamage;
            break;
        case Style::Critical:
            l->fontSize = sizeCritDamage;
            l->color = colorCriticalDamage;
            break;
        case Style::Normal:
            l->fontSize = sizeNormalDamage;
            l->color = colorNormalDamage;
            break;
    }
}

void TextDamage::ShowText(std::string text, engine::Color color, float fontSize) {
    merging_ = false;
    engine::TextLabel* l = label();
    l->SetText(std::move(text));
    l->color = color;
    l->fontSize = fontSize;
}

void TextDamage::Deactive() {
    merging_ = false;
    BaseEffect::Deactive();
}

}  // namespace game
