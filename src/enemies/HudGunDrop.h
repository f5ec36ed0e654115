#pragma once
// The popup that presents a special gun: its picture and name, with every unit paused while it
// is open. No pickup opens it by itself; the HUD holds it.
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {
class SpriteRenderer;
class TextLabel;
}  // namespace engine

namespace game {

class HudGunDrop : public engine::Component {
public:
    std::string popupName = "Popup", gunNameName = "GunName", gunImageName = "GunImage";

    void Init() {}
    void Open(int gunId);
    void Close();
    bool IsOpen() const;
    // The name shown for a gun: its static name in upper case, or empty (logged) when unknown.
    static std::string GunTitle(int gunId);

    void Awake() override;
    void Configure(const engine::Json& fields) override;
    std::string_view TypeName() const override { return "HudGunDrop"; }

private:
    void SetUnitsActive(bool active);
    engine::GameObject* popup_ = nullptr;
    engine::TextLabel* gunName_ = nullptr;
    engine::SpriteRenderer* gunImage_ = nullptr;
};

}  // namespace game
