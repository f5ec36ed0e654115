#pragma once
// Puts the drops of a dying enemy into the level: health packs, coins (split into pieces) and
// special guns (only in survival and in campaign stages on Normal). One per stage; pickups are
// pooled per template.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "enemies/ItemDropData.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "foundation/ObjectPooling.h"

namespace game {

class BaseItemDrop;
class BaseUnit;

class ItemDropController : public engine::Component {
public:
    std::string itemHealthPrefab = "Item/item_health";
    std::string itemCoinPrefab = "Item/item_coin";
    std::string itemDropGunPrefab = "Item/item_gun";

    // The controller of the stage (made when the stage has none).
    static ItemDropController& Current();

    // Every record at `position`, in list order. `unitDrop` (the dying unit) is not used.
    void Spawn(const std::vector<ItemDropData>& items, engine::Vector2 position, BaseUnit* unitDrop = nullptr);
    // Whether gun pickups appear in the run being played.
    static bool AllowsGunDrops();

    // A pickup of the template from its pool, or a new one; null (logged) when it cannot be made.
    BaseItemDrop* Take(const std::string& templatePath);
    bool Store(BaseItemDrop* item);

    void Configure(const engine::Json& fields) override;
    std::string_view TypeName() const override { return "ItemDropController"; }

private:
    std::map<std::string, ObjectPooling<BaseItemDrop>, std::less<>> pools_;
};

}  // namespace game
