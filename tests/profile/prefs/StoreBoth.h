#pragma once
// Writes a stored text under an item's key and its twin's, as a save of the game would.
#include <string>

#include "engine/storage/Preferences.h"

namespace game::test {

template <class Item>
void StoreBoth(engine::Preferences& prefs, const Item& item, const std::string& stored) {
    prefs.Set(item.encryptedTag(), stored);
    prefs.Set(item.encryptedTwinTag(), stored);
}

}  // namespace game::test
