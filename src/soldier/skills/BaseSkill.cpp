/*
 * Runs the skill's event function, if it has one.
 */
#include "soldier/skills/BaseSkill.h"

namespace game {

void BaseSkill::Excute(engine::Component* sender) {
    if (post != nullptr) post(sender);
}

}  // namespace game
