/*
 * Supplies the values of StaticValue that are known only at run time, and its small text helpers.
 * The layer accessors read one table that Init fills from the engine; the first access runs Init
 * if nobody has. The store address works alike: it is resolved on the first read and then kept,
 * unless SetStoreUrl has already put one in. Both records are function-local statics, built on
 * first use and shared by the whole program.
 */
#include "foundation/StaticValue.h"

#include <cstdlib>

#include "engine/core/Format.h"
#include "engine/core/Layers.h"

namespace game {
namespace {

struct LayerTable {
    bool ready = false;
    int obstacle = -1, ground = -1, bodyEnemy = -1, footEnemy = -1, vehicleEnemy = -1, bulletDevaz = -1,
        bulletEnemy = -1, item = -1;
};

LayerTable& Table() {
    static LayerTable t;
    return t;
}

// Init itself has to use Table(): with ready still false, Ready() would call Init again without
// end.
const LayerTable& Ready() {
    if (!Table().ready) StaticValue::Init();
    return Table();
}

struct StoreSetting {
    bool set = false;
    std::string url;
};

StoreSetting& Store() {
    static StoreSetting s;
    return s;
}

}  // namespace

void StaticValue::Init() {
    auto& t = Table();
    // Register answers the known number for a name already in the table, so this is idempotent.
    t.obstacle = engine::Layers::Register(LAYER_NAME_OBSTACLE);
    t.ground = engine::Layers::Register(LAYER_NAME_GROUND);
    t.bodyEnemy = engine::Layers::Register(LAYER_NAME_BODY_ENEMY);
    t.footEnemy = engine::Layers::Register(LAYER_NAME_FOOT_ENEMY);
    t.vehicleEnemy = engine::Layers::Register(LAYER_NAME_VEHICLE_ENEMY);
    t.bulletDevaz = engine::Layers::Register(LAYER_NAME_BULLET_DEVAZ);
    t.bulletEnemy = engine::Layers::Register(LAYER_NAME_BULLET_ENEMY);
    t.item = engine::Layers::Register(LAYER_NAME_ITEM);
    for (const char* tag : {TAG_NONE, TAG_MAP, TAG_PLAYER, TAG_ENEMY, TAG_DESTRUCTIBLE_OBSTACLE, TAG_BULLET_DEVAZ,
                            TAG_BULLET_ENEMY, TAG_FINISH, TAG_ENEMY_BODY_PART, TAG_GETOUT_VEHICLE})
        engine::Tags::Register(tag);
    // Set last, so that an Init cut short by an exception runs again at the next layer access.
    t.ready = true;
}

int StaticValue::LAYER_OBSTACLE() {
    return Ready().obstacle;
}
int StaticValue::LAYER_GROUND() {
    return Ready().ground;
}
int StaticValue::LAYER_BODY_ENEMY() {
    return Ready().bodyEnemy;
}
int StaticValue::LAYER_FOOT_ENEMY() {
    return Ready().footEnemy;
}
int StaticValue::LAYER_VEHICLE_ENEMY() {
    return Ready().vehicleEnemy;
}
int StaticValue::LAYER_BULLET_DEVAZ() {
    return Ready().bulletDevaz;
}
int StaticValue::LAYER_BULLET_ENEMY() {
    return Ready().bulletEnemy;
}
int StaticValue::LAYER_ITEM() {
    return Ready().item;
}

const char* StaticValue::MapDisplayName(MapType map) {
    switch (map) {
        case MapType::Map_1_Desert:
            return NAME_MAP_1_DESERT;
        case MapType::Map_2_Lab:
            return NAME_MAP_2_LAB;
        case MapType::Map_3_Jungle:
            return NAME_MAP_3_JUNGLE;
    }
    // Reached for a value outside the enum, such as a 0 cast from a record; callers get a valid
    // empty text, not null.
    return "";
}

std::string StaticValue::FormatPath(std::string_view format, int arg0) {
    return engine::Format(format, {arg0});
}

std::string StaticValue::FormatPath(std::string_view format, int arg0, int arg1) {
    return engine::Format(format, {arg0, arg1});
}

const std::string& StaticValue::storeUrl() {
    auto& s = Store();
    if (!s.set) {
        const char* env = std::getenv("RUSHFIRE_STORE_URL");
        // A variable that is set but empty counts as unset.
        s.url = (env != nullptr && *env != '\0') ? env : DEFAULT_STORE_URL;
        s.set = true;
    }
    return s.url;
}

// An empty address is kept as well: with set true, neither the environment nor the default is
// consulted afterwards.
void StaticValue::SetStoreUrl(std::string url) {
    auto& s = Store();
    s.url = std::move(url);
    s.set = true;
}

}  // namespace game
