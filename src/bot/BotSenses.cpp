/*
 * Answers questions about the level from the feet point, mostly with physics queries made afresh
 * on each call; no state is kept, so call order is free. EdgeToward builds on GapAhead, and the
 * ray tests share SolidMask.
 */
#include "bot/BotSenses.h"

#include <array>

#include "enemies/bosses/BossMegatankColliderWheel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/Physics2D.h"
#include "foundation/StaticValue.h"
#include "units/BaseUnit.h"

namespace game {

int BotSenses::SolidMask() {
    return engine::Layers::Mask(StaticValue::LAYER_GROUND()) | engine::Layers::Mask(StaticValue::LAYER_OBSTACLE());
}

bool BotSenses::IsLiveEnemy(const BaseUnit& u) {
    const engine::GameObject* root = u.gameObject()->root();
    // The tag is read from the root, so a nested unit counts whatever its own tag.
    return !u.isDead && u.gameObject()->activeInHierarchy() && root != nullptr &&
           root->CompareTag(StaticValue::TAG_ENEMY);
}

bool BotSenses::WallAhead(engine::Vector2 feet, float dir, float reach) {
    // Either ray is enough; a step lower than 0.35 passes under both.
    for (float h : {0.35f, 0.9f})
        if (engine::Physics2D::Raycast(feet + engine::Vector2{0, h}, {dir, 0}, reach, SolidMask())) return true;
    return false;
}

bool BotSenses::GapAhead(engine::Vector2 feet, float dir, float ahead, float depth) {
    // Starting 0.3 above the feet, a depth of 1.0 reaches 0.7 below them.
    return !engine::Physics2D::Raycast(feet + engine::Vector2{dir * ahead, 0.3f}, {0, -1}, depth, SolidMask());
}

std::optional<float> BotSenses::EdgeToward(engine::Vector2 feet, float dir, float reach) {
    engine::RaycastHit2D wall = engine::Physics2D::Raycast(feet + engine::Vector2{0, 0.9f}, {dir, 0}, reach, SolidMask());
    const float until = wall ? wall.distance : reach;
    // With a wall at 1.3, only 0.5 and 1.0 are tried; a wall nearer than 0.5 gives none.
    for (float step = 0.5f; step <= until; step += 0.5f)
        if (GapAhead(feet, dir, step, 1.0f)) return step;
    return std::nullopt;
}

bool BotSenses::RamComing(engine::Vector2 feet, float reach) {
    std::array<engine::Collider2D*, 16> near{};
    // The box spans from the feet to 1.2 above, on all layers, since the component picks out the
    // tracks.
    const int n = engine::Physics2D::OverlapBoxAll(feet + engine::Vector2{0, 0.6f}, {2 * reach, 1.2f}, 0, ~0,
                                                   near.data(), static_cast<int>(near.size()));
    for (int i = 0; i < n; ++i) {
        const engine::GameObject* g = near[static_cast<size_t>(i)]->gameObject();
        if (g->activeInHierarchy() && g->GetComponent<BossMegatankColliderWheel>() != nullptr) return true;
    }
    return false;
}

}  // namespace game
