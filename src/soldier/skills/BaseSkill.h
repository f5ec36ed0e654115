#pragma once
// One skill of a soldier's tree: its identifier in the static skill table, passive or active, the
// level the player learned and the effect value of that level. A passive skill is data the
// soldier reads where it acts; an active skill's Excute posts the event its soldier runs it on.
#include "foundation/GameEnums.h"

namespace engine {
class Component;
}

namespace game {

class BaseSkill {
public:
    // Posts one event with `sender` as its sender.
    using Post = void (*)(engine::Component* sender);

    SkillType type = SkillType::Passive;
    int id = -1;
    int level = 0;      // learned level; 0 = not learned
    float value = -1;   // the effect value of `level`
    bool acts = false;  // learned, with a value for its level
    Post post = nullptr;

    virtual ~BaseSkill() = default;
    // An active skill posts its event; a passive one does nothing.
    virtual void Excute(engine::Component* sender);
};

}  // namespace game
