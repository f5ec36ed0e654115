/*
 * Registers the level component types by name, so that the template registry can look them up.
 */
#include "level/LevelComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "level/CameraFollow.h"
#include "level/Map.h"
#include "level/MapTriggerPoint.h"
#include "level/ParalaxObject.h"
#include "level/SlowMotion.h"
#include "level/Zone.h"

namespace game {

void RegisterLevelComponents() {
    using engine::ComponentRegistry;
    // One name stands for the whole set: once CameraFollow is known, the call ends without
    // registering the rest again.
    if (ComponentRegistry::Has("CameraFollow")) return;
    ComponentRegistry::Register<CameraFollow>("CameraFollow");
    ComponentRegistry::Register<SlowMotion>("SlowMotion");
    ComponentRegistry::Register<Map>("Map");
    ComponentRegistry::Register<Zone>("Zone");
    ComponentRegistry::Register<MapTriggerPoint>("MapTriggerPoint");
    ComponentRegistry::Register<ParalaxObject>("ParalaxObject");
}

}  // namespace game
