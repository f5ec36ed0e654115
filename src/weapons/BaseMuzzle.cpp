#include "weapons/BaseMuzzle.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/JsonUtil.h"

namespace game {

void BaseMuzzle::Configure(const engine::Json& fields) {
    isDeactiveByTime = engine::Read<bool>(fields, "isDeactiveByTime", isDeactiveByTime);
    timeDeactive = engine::ReadAmount(fields, "timeDeactive", timeDeactive);
}

void BaseMuzzle::Active() {
    timer = 0;
    if (auto* s = GetComponent<engine::SpriteRenderer>()) s->SetEnabled(true);
    isActive = true;
    gameObject()->SetActive(true);
}

void BaseMuzzle::Deactive() {
    timer = 0;
    if (auto* s = GetComponent<engine::SpriteRenderer>()) s->SetEnabled(false);
    isActive = false;
    gameObject()->SetActive(false);
}

void BaseMuzzle::Update() {
    if (!isActive || !isDeactiveByTime) return;
    timer += engine::Time::deltaTime();
    if (timer >= timeDeactive) Deactive();
}

}  // namespace game
