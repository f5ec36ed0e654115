#pragma once
// The profile's own account of itself, kept in the store beside the items: a check value made
// with the pass phrase (so a store written with another one is recognised, and never written
// over) and the list of items that have been saved (so an item that has gone missing is noticed).
// It is kept under plain keys, twice, like every item.
#include <set>
#include <string>

#include "engine/storage/Preferences.h"
#include "profile/prefs/DataEncryption.h"

namespace game {

class ProfileCheck {
public:
    static constexpr const char* kKey = "profile_check";
    static constexpr const char* kTwinKey = "profile_check#twin";

    enum class PassPhrase {
        Fits,     // the check value, or some key, reads with this pass phrase
        Unknown,  // nothing to tell by: a new or empty store
        Other,    // the store holds a profile that reads with none of this pass phrase's keys
    };

    struct Reading {
        PassPhrase passPhrase = PassPhrase::Unknown;
        // Tags of the items saved before (empty when the store has no readable check value).
        std::set<std::string> saved;
    };

    static Reading Read(const engine::Preferences& prefs, const DataEncryption& encryption);
    // Writes the check value with the list of saved items (into the store's memory; the next
    // save makes it durable).
    static void Write(engine::Preferences& prefs, const DataEncryption& encryption, const std::set<std::string>& saved);
};

}  // namespace game
