#pragma once
// A profile in a fresh folder with the game's static tables and new-player data, loaded as
// start-up loads it. Relaunch() reads it back from disk like the next launch would.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/storage/Preferences.h"
#include "engine/storage/TempFolder.h"
#include "foundation/EventDispatcher.h"
#include "profile/prefs/ProfileManager.h"
#include "profile/records/PlayerDataLoader.h"
#include "profile/records/PlayerRecords.h"
#include "profile/static/GameData.h"
#include "profile/static/StaticDataLoader.h"

namespace game::test {

class ProfileWorld : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(StaticDataLoader::LoadStaticData());
        Relaunch();
    }
    void TearDown() override {
        for (auto [id, token] : tokens_) EventDispatcher::Instance().RemoveListener(id, token);
        ProfileManager::Clear();
        PlayerRecords::Instance().Clear();
    }

    bool Relaunch() {
        ProfileManager::Clear();
        PlayerRecords::Instance().Clear();
        prefs = engine::Preferences::Open(temp.Path());
        ProfileManager::Init("qjv", "Hw4RbLp8", &prefs);
        return PlayerDataLoader::LoadPlayerData();
    }

    // Records every post of the amount events as (event, amount).
    template <EventID E>
    void Watch() {
        tokens_.emplace_back(E, EventDispatcher::Instance().RegisterListener<E>(
                                    nullptr, [this](int amount) { events.emplace_back(E, amount); }));
    }

    // The plain text stored for a tag ("<unreadable>" when it fails).
    std::string Stored(const std::string& tag) const {
        const DataEncryption& e = ProfileManager::dataEncryption();
        return e.Decrypt(prefs.Get(e.Encrypt(tag))).value_or("<unreadable>");
    }

    PlayerRecords& records() { return PlayerRecords::Instance(); }
    UserProfile& profile() { return ProfileManager::userProfile(); }

    engine::test::TempFolder temp;
    engine::Preferences prefs;
    std::vector<std::pair<EventID, int>> events;

private:
    std::vector<std::pair<EventID, ListenerToken>> tokens_;
};

}  // namespace game::test
