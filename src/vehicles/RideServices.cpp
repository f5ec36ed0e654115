/*
 * Supplies the default unit registration, rider creation and riding flag that a derived service
 * may override. CreateRider picks the soldier from the profile, instantiates its template and
 * activates the unit it finds there.
 */
#include "vehicles/RideServices.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/Templates.h"
#include "foundation/StaticValue.h"
#include "level/objects/LevelObjectServices.h"
#include "profile/prefs/ProfileManager.h"
#include "profile/records/PlayerRecords.h"
#include "units/BaseUnit.h"

namespace game {

void RideServices::AddUnit(BaseUnit* unit) {
    LevelObjectServices::Current().AddUnit(unit);
}

BaseUnit* RideServices::CreateRider() {
    // Without a ready profile the rider is soldier 0 at level 1; a selected soldier with no record
    // also stays at level 1.
    int devazId = 0, devazLevel = 1;
    if (ProfileManager::IsReady()) {
        devazId = ProfileManager::userProfile().devazId;
        PlayerRecords& records = PlayerRecords::Instance();
        if (records.playerDevaz.count(devazId)) devazLevel = records.playerDevaz.GetDevazLevel(devazId);
    }
    // Soldier 3, for example, is loaded from PATH_DEVAZ followed by "devaz_3".
    std::string path = engine::Format("{0}devaz_{1}", {StaticValue::PATH_DEVAZ, devazId});
    engine::GameObject* go = engine::Templates::Instantiate(path, nullptr, engine::Vector2{0, 0});
    if (go == nullptr) {
        engine::Log::Error("Cannot create the rider from " + path);
        return nullptr;
    }
    BaseUnit* rider = go->GetComponent<BaseUnit>();
    if (rider == nullptr) {
        engine::Log::Error("The rider template has no unit: " + path);
        return nullptr;
    }
    // Activated before it is returned, so the caller can seat it straight away.
    rider->Active(devazId, devazLevel, {0, 0});
    return rider;
}

void RideServices::SetRiding(BaseUnit& rider, bool riding) {
    rider.isOnVehicle = riding;
}

}  // namespace game
