/*
 * Moves the game camera each frame and adjusts what it draws. Awake finds or creates the edge
 * markers, and SetCameraSize derives the extents that Clamp, the markers and the floor search
 * depend on. LateUpdate either pans to a new zone, started by MoveCameraToNewZone and ended by
 * posting ClearZone, or follows the target within the margins, adds shake and calls UpdateView. A
 * pan suspends those other steps. UpdateView shifts only the camera's drawn offset, so code that
 * reads the transform sees the unshifted position.
 */
#include "level/CameraFollow.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/resources/JsonUtil.h"
#include "foundation/EventDispatcher.h"
#include "foundation/Singleton.h"
#include "foundation/StaticValue.h"
#include "level/SlowMotion.h"

namespace game {

CameraFollow* CameraFollow::Current() {
    return Singleton<CameraFollow>::Exists() ? Singleton<CameraFollow>::Instance() : nullptr;
}

engine::GameObject* CameraFollow::Marker(const char* name) {
    engine::GameObject* go = gameObject()->FindChild(name);
    if (go == nullptr && gameObject()->scene() != nullptr)
        go = gameObject()->scene()->CreateGameObject(name, gameObject());
    return go;
}

void CameraFollow::Awake() {
    Singleton<CameraFollow>::Claim(this);
    left_ = engine::Handle<engine::GameObject>(Marker("Left"));
    right_ = engine::Handle<engine::GameObject>(Marker("Right"));
    top_ = engine::Handle<engine::GameObject>(Marker("Top"));
    bottom_ = engine::Handle<engine::GameObject>(Marker("Bottom"));
    airLeft_ = engine::Handle<engine::GameObject>(Marker("Point Air Spawn Left"));
    airRight_ = engine::Handle<engine::GameObject>(Marker("Point Air Spawn Right"));
    SlowMotion* slow = GetComponent<SlowMotion>();
    if (slow == nullptr) slow = gameObject()->AddComponent<SlowMotion>();
    slowMotion_ = engine::Handle<SlowMotion>(slow);
    transform().SetLocalZ(kCameraZ);
    // Comes after the markers exist, because SetCameraSize positions them from the extents.
    SetCameraSize(size_);

    EventDispatcher::Instance().RegisterListener<EventID::MoveCameraToNewZone>(this, [this](int zoneId) {
        flagMoveToNewZone = true;
        tmpZoneId = zoneId;
        engine::GameObject* t = target_.Get();
        // The destination is fixed when the event arrives, so the pan does not chase a target that
        // keeps moving.
        nextZoneX = t != nullptr ? t->transform().position().x : transform().position().x;
    });
}

SlowMotion* CameraFollow::slowMotion() const {
    return slowMotion_.Get();
}

void CameraFollow::SetCameraSize(float size) {
    size_ = size;
    if (auto* cam = GetComponent<engine::Camera>()) cam->orthographicSize = size;
    horzExtent = size * engine::Camera::kAspect;
    vertExtent = size;
    auto place = [](const engine::Handle<engine::GameObject>& h, engine::Vector2 p) {
        if (auto* g = h.Get()) g->transform().SetLocalPosition(p);
    };
    place(top_, {0, size});
    place(bottom_, {0, -size});
    place(right_, {horzExtent, 0});
    place(left_, {-horzExtent, 0});
    place(airLeft_, {-horzExtent - 2, size - 2});
    place(airRight_, {horzExtent + 2, size - 2});
    engine::Log::Info(
        engine::Format("INIT MARGIN CAMERA {0} * {1} * {2} * {3}", {marginLeft, marginRight, marginTop, marginBottom}));
}

void CameraFollow::SetInitialPoint(const engine::Vector2* point) {
    if (point == nullptr) {
        engine::Log::Info("Initial point map NULL");
        return;
    }
    PlaceAt(*point);
}

void CameraFollow::SetTarget(engine::GameObject* t) {
    target_ = engine::Handle<engine::GameObject>(t);
}

void CameraFollow::ResetCameraToPlayer(engine::GameObject* player) {
    SetTarget(player);
    SetCameraSize(kCampaignSize);
}

void CameraFollow::AddShake(float amount, float duration) {
    shakeAmount = amount;
    // Amount 0.4 over 0.5 seconds fades at 0.8 per second. A new shake replaces the one still
    // running.
    shakeDelta = duration > 0 ? amount / duration : amount * 1e6f;  // no duration: over at once
}

engine::Vector2 CameraFollow::GetNextDestination(int& patrolIndex) const {
    if (patrolPoints.empty()) return transform().position();
    patrolIndex = patrolIndex + 1;
    // With three points, index 2 steps to 3 and wraps to 0; starting from -1 gives the first
    // point. An empty list leaves the index alone.
    if (patrolIndex < 0 || patrolIndex >= static_cast<int>(patrolPoints.size())) patrolIndex = 0;
    return transform().position() + patrolPoints[static_cast<size_t>(patrolIndex)];
}

engine::Vector2 CameraFollow::Clamp(engine::Vector2 p) const {
    if (p.x - horzExtent < marginLeft) p.x = marginLeft + horzExtent;
    if (p.y + vertExtent > marginTop) p.y = marginTop - vertExtent;
    // With margins 0 and 10 and a half width of 7, x = 5 becomes 7 above and then 3 here, so the
    // order decides which limit wins.
    if (p.x + horzExtent > marginRight) p.x = marginRight - horzExtent;
    if (p.y - vertExtent < marginBottom) p.y = marginBottom + vertExtent;
    return p;
}

void CameraFollow::PlaceAt(engine::Vector2 p) {
    transform().SetPosition(p);
    transform().SetLocalZ(kCameraZ);
}

void CameraFollow::LateUpdate() {
    float dt = engine::Time::deltaTime();
    engine::Vector2 pos = transform().position();
    if (flagMoveToNewZone) {
        pos.x = engine::mathf::MoveTowards(pos.x, nextZoneX, kPanSpeed * dt);
        PlaceAt(pos);
        // MoveTowards lands exactly on its goal, so equality is reached. The flag drops before the
        // event, so a pan requested by a listener in response is not cancelled.
        if (pos.x == nextZoneX) {
            flagMoveToNewZone = false;
            EventDispatcher::Instance().PostEvent<EventID::ClearZone>(this, tmpZoneId);
        }
        return;
    }
    engine::GameObject* t = target_.Get();
    engine::Vector2 padded = pos;
    if (t != nullptr) {
        padded = t->transform().position() + engine::Vector2{paddingHorizontal, paddingVertical};
        engine::Vector2 goal = Clamp(padded);
        // At followSpeed 5 and a frame of 0.02 seconds this is a tenth of the gap; the clamp stops
        // a long frame from overshooting.
        float f = engine::mathf::Clamp01(followSpeed * dt);
        PlaceAt({engine::mathf::Toward(pos.x, goal.x, f), engine::mathf::Toward(pos.y, goal.y, f)});
    }
    if (shakeAmount != 0) {
        shakeAmount = engine::mathf::MoveTowards(shakeAmount, 0, shakeDelta * dt);
        auto& rng = engine::Random::Cosmetic();
        engine::Vector2 offset{rng.Range(-shakeAmount, shakeAmount), rng.Range(-shakeAmount, shakeAmount)};
        // The offset is added to the padded target instead of the eased position, which replaces
        // this frame's follow step, and Clamp keeps the shaken view inside the margins.
        PlaceAt(Clamp(padded + offset));
    }
    UpdateView(dt);
}

float CameraFollow::ViewDrop(float cameraY, float vertExtent, float floorY, float targetY, float marginBottom) {
    const float bottom = cameraY - vertExtent;
    // Each later limit can only shrink the drop. Take a camera at 0, half height 4, a floor at -5
    // and a far lower margin: showing the floor asks for 1.5. Feet at -2 allow 3.5, so it stays
    // 1.5; feet at 1 allow 0.5, which wins.
    float drop = std::max(0.0f, bottom - (floorY - kFloorShown));
    drop = std::min(drop, std::max(0.0f, cameraY + vertExtent - (targetY + kTargetHeadroom)));
    drop = std::min(drop, std::max(0.0f, bottom - marginBottom));
    return drop;
}

bool CameraFollow::LowestFloorInView(float& floorY) const {
    const engine::Vector2 c = transform().position();
    const float top = c.y + vertExtent;
    // Rays start at the top edge and reach up to two half heights below the bottom edge, so floors
    // under the picture are found too, but not past marginBottom.
    const float depth = std::max(0.0f, top - std::max(marginBottom, c.y - 3 * vertExtent));
    const int mask = 1 << StaticValue::LAYER_GROUND();
    constexpr int kSamples = 5;  // across the view, edge to edge
    constexpr int kHits = 8;
    engine::RaycastHit2D hits[kHits];
    bool found = false;
    for (int i = 0; i < kSamples; ++i) {
        float x = c.x - horzExtent + 2 * horzExtent * static_cast<float>(i) / (kSamples - 1);
        int n = engine::Physics2D::RaycastAll({x, top}, {0, -1}, depth, mask, hits, kHits);
        for (int k = 0; k < n; ++k) {
            if (hits[k].normal.y <= 0.5f) continue;  // a wall's side or a ceiling
            floorY = found ? std::min(floorY, hits[k].point.y) : hits[k].point.y;
            found = true;
        }
    }
    return found;
}

void CameraFollow::UpdateView(float dt) {
    auto* cam = GetComponent<engine::Camera>();
    if (cam == nullptr) return;
    // Without a target or a floor the goal stays 0 and the view eases back to the camera.
    float goal = 0;
    float floorY = 0;
    engine::GameObject* t = target_.Get();
    if (t != nullptr && !flagMoveToNewZone && LowestFloorInView(floorY))
        goal = ViewDrop(transform().position().y, vertExtent, floorY, t->transform().position().y, marginBottom);
    viewDrop_ = engine::mathf::Toward(viewDrop_, goal, engine::mathf::Clamp01(followSpeed * dt));
    cam->viewOffset = {0, -viewDrop_};
}

void CameraFollow::Configure(const engine::Json& f) {
    paddingHorizontal = engine::Read(f, "paddingHorizontal", paddingHorizontal);
    paddingVertical = engine::Read(f, "paddingVertical", paddingVertical);
    followSpeed = engine::Read(f, "followSpeed", followSpeed);
    if (auto it = f.find("patrolPoints"); it != f.end()) {
        // A listed set replaces the old points as a whole, while absent keys keep their current
        // values.
        patrolPoints.clear();
        for (const auto& p : *it) patrolPoints.push_back(engine::ReadVector2(p));
    }
}

}  // namespace game
