#pragma once
// The final bosses of this folder: one row each (boss id, component, template), and the
// registration of every boss component and boss projectile with the template loader.
#include <string>
#include <vector>

#include "enemies/EnemyRoster.h"

namespace game {

class BossRoster {
public:
    static const std::vector<EnemyKind>& Kinds();
    // "Boss/boss_megatron" for 1000...; empty for an id without a template here.
    static std::string TemplatePath(int bossId);
};

void RegisterBossComponents();

}  // namespace game
