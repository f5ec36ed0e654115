/*
 * Shows and hides a flash object that is made once and then reused. Flash finds or makes the
 * object and passes it to Active, which shows it and restarts its timer. Update counts the time
 * and calls Deactive when it is up, and the object waits hidden for the next shot.
 */
#include "weapons/BaseMuzzle.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/JsonUtil.h"
#include "engine/resources/Templates.h"

namespace game {

void BaseMuzzle::Configure(const engine::Json& fields) {
    // The current value is the default, so a kind that turned the timer off in its constructor
    // keeps it off unless the fields say otherwise.
    isDeactiveByTime = engine::Read<bool>(fields, "isDeactiveByTime", isDeactiveByTime);
    timeDeactive = engine::ReadAmount(fields, "timeDeactive", timeDeactive);
}

void BaseMuzzle::Active() {
    // A shot fired while the flash is still on restarts the count, so it stays for a full
    // timeDeactive from that shot.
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

void BaseMuzzle::Flash(std::string& prefab, engine::Handle<BaseMuzzle>& muzzle, engine::Transform& point,
                       engine::GameObject* owner) {
    if (prefab.empty()) return;
    BaseMuzzle* m = muzzle.Get();
    if (m == nullptr) {
        engine::GameObject* parent = point.gameObject()->parent() ? point.gameObject()->parent() : owner;
        engine::GameObject* go = engine::Templates::Instantiate(prefab, parent);
        if (go == nullptr) {
            prefab.clear();
            return;
        }
        // Placed only when it is made; later shots just show it again where it sits under its
        // parent.
        go->transform().SetPosition(point.position());
        go->transform().SetRotation(point.rotation());
        m = go->GetComponent<BaseMuzzle>();
        if (m == nullptr) m = go->AddComponent<BaseMuzzle>();
        muzzle = engine::Handle<BaseMuzzle>(m);
    }
    m->Active();
}

}  // namespace game
