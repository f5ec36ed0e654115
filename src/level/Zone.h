#pragma once
// A stretch of the level. A zone with main enemies locks: its two walls close and the camera is
// held between them until the last main enemy dies.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "foundation/GameEnums.h"

namespace game {

class Zone : public engine::Component {
public:
    int id = 1;
    bool isFinalZone = false;
    bool isLockWallEndWhenClear = false;
    engine::Handle<engine::GameObject> wallStart, wallEnd;
    CameraLockDirection wallStartLockDir = CameraLockDirection::Left;
    CameraLockDirection wallEndLockDir = CameraLockDirection::Right;
    std::vector<engine::Handle<engine::GameObject>> objectAppearWhenClear;

    // Shows both walls and holds the camera between them.
    void Lock();
    void ShowObjects(bool show);
    // Sets the camera's horizontal limits from the walls; false (logged) for a pair of sides
    // that does not enclose anything.
    bool SetCameraMargin();
    void ShowWallStart(bool show);
    void ShowWallEnd(bool show);
    bool IsWallStartShown() const;
    bool IsWallEndShown() const;
    // The state of a new zone: walls and clear-time objects hidden.
    void HideAll();

    void Awake() override;
    std::string_view TypeName() const override { return "Zone"; }
};

}  // namespace game
