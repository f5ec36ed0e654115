#pragma once
// Loads every static table into GameData in start-up order. A table already loaded is kept,
// so entering the start-up scene again loads nothing. Loading stops at the first table that
// is missing or does not fit its shape; that fault is logged as "<file>: <pointer>: <message>"
// and returned.
#include <optional>

#include "engine/resources/JsonError.h"
#include "profile/static/GameData.h"

namespace game {

class StaticDataLoader {
public:
    // True when every table is loaded. `fault` receives the error that stopped it.
    static bool LoadStaticData(GameData& data, engine::JsonError* fault = nullptr);
    static bool LoadStaticData() { return LoadStaticData(GameData::Instance()); }
};

}  // namespace game
