/*
 * Turns drop records into pickups in the level. Spawn picks a template by item type, Take supplies
 * an object from that template's pool or builds one, and Active receives the record and the
 * position. A pickup carries its template path and a handle to the controller, so Store can file
 * it under the right pool for a later Take.
 */
#include "enemies/ItemDropController.h"

#include <nlohmann/json.hpp>

#include "enemies/BaseItemDrop.h"
#include "enemies/EnemyServices.h"
#include "enemies/ItemDropRules.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/JsonUtil.h"
#include "engine/resources/Templates.h"
#include "foundation/Singleton.h"

namespace game {

ItemDropController& ItemDropController::Current() { return *Singleton<ItemDropController>::Instance(); }

bool ItemDropController::AllowsGunDrops() {
    EnemyServices& run = EnemyServices::Current();
    GameMode mode = run.Mode();
    return mode == GameMode::Survival || (mode == GameMode::Campaign && run.CurrentDifficulty() == Difficulty::Normal);
}

void ItemDropController::Spawn(const std::vector<ItemDropData>& items, engine::Vector2 position, BaseUnit*) {
    for (const ItemDropData& item : items) {
        switch (item.type) {
            case ItemDropType::Health:
                if (BaseItemDrop* p = Take(itemHealthPrefab)) p->Active(item, position);
                break;
            case ItemDropType::Coin:
                // The record holds the total, so it is split first and each piece gets its own
                // pickup. A total below 1 spawns nothing.
                for (const ItemDropData& coin : ItemDropRules::SplitCoins(item))
                    if (BaseItemDrop* p = Take(itemCoinPrefab)) p->Active(coin, position);
                break;
            case ItemDropType::Ammo: break;
            default:
                // A type that has no case above and is not a gun also ends here and spawns
                // nothing.
                if (item.IsGun() && AllowsGunDrops())
                    if (BaseItemDrop* p = Take(itemDropGunPrefab)) p->Active(item, position);
                break;
        }
    }
}

BaseItemDrop* ItemDropController::Take(const std::string& templatePath) {
    if (auto it = pools_.find(templatePath); it != pools_.end())
        if (BaseItemDrop* p = it->second.New()) return p;
    engine::GameObject* go = engine::Templates::Instantiate(templatePath, EnemyServices::Current().GroupItem());
    if (go == nullptr) return nullptr;
    auto* item = go->GetComponent<BaseItemDrop>();
    if (item == nullptr) {
        engine::Log::Error("ItemDropController : template \"" + templatePath + "\" has no pickup");
        engine::Destroy(go);
        return nullptr;
    }
    // Store finds the pool by this key and refuses a pickup whose key is empty.
    item->poolKey = templatePath;
    item->controller = engine::Handle<ItemDropController>(this);
    go->SetActive(false);
    return item;
}

// Returns false for a null, keyless or already pooled pickup. Without the Contains test, a pickup
// stored twice could be handed out by two Takes at once.
bool ItemDropController::Store(BaseItemDrop* item) {
    if (item == nullptr || item->poolKey.empty()) return false;
    auto it = pools_.find(item->poolKey);
    // A pool is made on the first store, so Take finds none for a new template and builds the
    // object.
    if (it == pools_.end()) it = pools_.emplace(item->poolKey, ObjectPooling<BaseItemDrop>()).first;
    if (it->second.Contains(item)) return false;
    return it->second.Store(item);
}

void ItemDropController::Configure(const engine::Json& f) {
    itemHealthPrefab = engine::Read<std::string>(f, "itemHealthPrefab", itemHealthPrefab);
    itemCoinPrefab = engine::Read<std::string>(f, "itemCoinPrefab", itemCoinPrefab);
    itemDropGunPrefab = engine::Read<std::string>(f, "itemDropGunPrefab", itemDropGunPrefab);
}

}  // namespace game
