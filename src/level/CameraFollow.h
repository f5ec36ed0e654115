#pragma once
// The game camera's behaviour: follows its target inside the current limits, pans to the
// soldier when a zone clears, shakes on explosions, and carries the screen-edge markers, the
// points where aircraft enter and the helicopters' patrol points.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
}

namespace game {

class SlowMotion;

class CameraFollow : public engine::Component {
public:
    static constexpr float kCameraZ = -10;
    static constexpr float kPanSpeed = 10;  // units per second while panning after a clear
    static constexpr float kCampaignSize = 4;
    static constexpr float kSurvivalSize = 7.5f;
    // The drawn view (never the camera object, which the run's spawns and patrols read) sinks
    // below the camera until the lowest floor in sight shows with kFloorShown units of ground
    // under it, as long as the target keeps kTargetHeadroom units above its feet in the picture.
    static constexpr float kFloorShown = 0.5f;
    static constexpr float kTargetHeadroom = 2.5f;

    float paddingHorizontal = 2;
    float paddingVertical = 1.5f;
    float followSpeed = 5;
    std::vector<engine::Vector2> patrolPoints;  // relative to the camera

    float marginLeft = -1e6f, marginRight = 1e6f, marginTop = 1e6f, marginBottom = -1e6f;
    float horzExtent = 0, vertExtent = 0;
    float shakeAmount = 0, shakeDelta = 0;
    bool flagMoveToNewZone = false;
    float nextZoneX = 0;
    int tmpZoneId = 0;

    // The camera of the scene, or null (never creates one).
    static CameraFollow* Current();

    void SetCameraSize(float size);
    float GetCameraSize() const { return size_; }
    void SetInitialPoint(const engine::Vector2* point);
    void SetTarget(engine::GameObject* target);
    engine::GameObject* target() const { return target_.Get(); }
    // After a revive: follow the soldier again at the campaign size.
    void ResetCameraToPlayer(engine::GameObject* player);
    void AddShake(float amount, float duration);
    void SetMarginLeft(float v) { marginLeft = v; }
    void SetMarginRight(float v) { marginRight = v; }
    void SetMarginTop(float v) { marginTop = v; }
    void SetMarginBottom(float v) { marginBottom = v; }
    // The helicopter's next patrol point (world), advancing its index and wrapping to 0.
    engine::Vector2 GetNextDestination(int& patrolIndex) const;

    // Where (x, y) ends up after the limits: left and top first, then right and bottom, so in a
    // zone narrower than the view the right and bottom limits win.
    engine::Vector2 Clamp(engine::Vector2 desired) const;

    // How far the drawn view sits below a camera at `cameraY` (half height `vertExtent`) for the
    // lowest floor `floorY` and the target's feet at `targetY`; never below `marginBottom`.
    static float ViewDrop(float cameraY, float vertExtent, float floorY, float targetY, float marginBottom);
    // The drawn view's current drop (eased toward ViewDrop).
    float viewDrop() const { return viewDrop_; }

    engine::GameObject* left() const { return left_.Get(); }
    engine::GameObject* right() const { return right_.Get(); }
    engine::GameObject* top() const { return top_.Get(); }
    engine::GameObject* bottom() const { return bottom_.Get(); }
    engine::GameObject* pointAirSpawnLeft() const { return airLeft_.Get(); }
    engine::GameObject* pointAirSpawnRight() const { return airRight_.Get(); }
    SlowMotion* slowMotion() const;

    void Awake() override;
    void LateUpdate() override;
    void Configure(const engine::Json& fields) override;
    std::string_view TypeName() const override { return "CameraFollow"; }

private:
    engine::GameObject* Marker(const char* name);
    void PlaceAt(engine::Vector2 p);
    // The top of the lowest ground under the view, or nothing when no ground is in sight.
    bool LowestFloorInView(float& floorY) const;
    void UpdateView(float dt);
    engine::Handle<engine::GameObject> target_;
    engine::Handle<engine::GameObject> left_, right_, top_, bottom_, airLeft_, airRight_;
    engine::Handle<SlowMotion> slowMotion_;
    float size_ = kCampaignSize;
    float viewDrop_ = 0;
};

}  // namespace game
