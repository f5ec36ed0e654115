#pragma once
// The final bosses of this folder: their templates by boss id, and the registration of every
// boss component and boss projectile with the template loader.
#include <string>

namespace game {

class BossRoster {
public:
    // "Boss/boss_megatron" for 1000...; empty for an id without a template here.
    static std::string TemplatePath(int bossId);
};

void RegisterBossComponents();

}  // namespace game
