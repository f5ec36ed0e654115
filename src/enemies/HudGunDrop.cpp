/*
 * Fills a popup with one gun's picture and title and holds the units still while it shows.
 * Configure supplies the names of the child objects and Awake looks them up once, so names read
 * after Awake do not change the cached pointers. Open prepares the contents before it disables the
 * units and shows the popup; Close hides it and enables them again.
 */
#include "enemies/HudGunDrop.h"

#include <cctype>

#include <nlohmann/json.hpp>

#include "enemies/EnemyServices.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/resources/JsonUtil.h"
#include "foundation/StaticValue.h"
#include "profile/static/GameData.h"
#include "profile/static/GameResourcesUtils.h"
#include "units/BaseUnit.h"
#include "units/CombatServices.h"

namespace game {

void HudGunDrop::Configure(const engine::Json& f) {
    popupName = engine::Read<std::string>(f, "popup", popupName);
    gunNameName = engine::Read<std::string>(f, "gunName", gunNameName);
    gunImageName = engine::Read<std::string>(f, "gunImage", gunImageName);
}

void HudGunDrop::Awake() {
    popup_ = gameObject()->FindDescendant(popupName);
    if (engine::GameObject* g = gameObject()->FindDescendant(gunNameName)) gunName_ = g->GetComponent<engine::TextLabel>();
    if (engine::GameObject* g = gameObject()->FindDescendant(gunImageName))
        gunImage_ = g->GetComponent<engine::SpriteRenderer>();
    // Hidden from the start, so IsOpen is false until Open is called, whatever state the popup
    // object was saved in.
    if (popup_ != nullptr) popup_->SetActive(false);
}

std::string HudGunDrop::GunTitle(int gunId) {
    const auto& table = GameData::Instance().staticGunData;
    const StaticGunData* d = table ? table->GetData(gunId) : nullptr;
    if (d == nullptr) {
        engine::Log::Error("Invalid gun id=" + std::to_string(gunId));
        return {};
    }
    std::string name = d->gunName;
    // toupper is undefined for negative values other than EOF, so a char goes through unsigned
    // char first. The change is made byte by byte.
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

bool HudGunDrop::IsOpen() const { return popup_ != nullptr && popup_->activeSelf(); }

void HudGunDrop::SetUnitsActive(bool active) {
    // The player has a call of its own and may be absent. Both calls take the same flag, so Close
    // reverses what Open did.
    if (BaseUnit* player = EnemyServices::Current().Player()) player->SetEnabled(active);
    EnemyServices::Current().SetActiveAllUnits(active);
}

void HudGunDrop::Open(int gunId) {
    if (gunImage_ != nullptr)
        if (auto sprite = GameResourcesUtils::GetGunImage(gunId)) gunImage_->SetSprite(sprite->resourcePath);
    std::string title = GunTitle(gunId);
    if (gunName_ != nullptr) gunName_->text = title;
    SetUnitsActive(false);
    if (popup_ != nullptr) popup_->SetActive(true);
    CombatServices::Current().PlaySfx(StaticValue::SOUND_SFX_SHOW_DIALOG);
}

void HudGunDrop::Close() {
    if (popup_ != nullptr) popup_->SetActive(false);
    SetUnitsActive(true);
}

}  // namespace game
