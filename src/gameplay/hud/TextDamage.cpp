#include "gameplay/hud/TextDamage.h"

#include "engine/render/TextLabel.h"
#include "units/AttackData.h"
#include "units/DamageNumber.h"

namespace game {

void TextDamage::ShowDamage(const AttackData& attack) {
    engine::TextLabel* l = label();
    l->SetText(DamageNumber::Text(attack.damage, DamageNumber::RandomJitter()));
    if (attack.weapon == WeaponType::Grenade) {
        l->fontSize = sizeGrenadeDamage;
        l->color = colorGrenadeDamage;
    } else if (attack.isCritical) {
        l->fontSize = sizeCritDamage;
        l->color = colorCriticalDamage;
    } else {
        l->fontSize = sizeNormalDamage;
        l->color = colorNormalDamage;
    }
}

void TextDamage::ShowText(std::string text, engine::Color color, float fontSize) {
    engine::TextLabel* l = label();
    l->SetText(std::move(text));
    l->color = color;
    l->fontSize = fontSize;
}

}  // namespace game
