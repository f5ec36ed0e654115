#pragma once
// A new player's profile (soldier John at level 1, every skill at 0) with
// helpers that put the soldier, his skills and the purse where a case needs them.
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <utility>

#include "profile/records/ProfileWorld.h"

namespace game::test {

class UpgradeWorld : public ProfileWorld {
protected:
    static constexpr int kJohn = 0;

    void SetUp() override {
        ProfileWorld::SetUp();
        savedSoldiers_ = GameData::Instance().staticDevazData;
        savedSkills_ = GameData::Instance().staticDevazSkillData;
    }
    void TearDown() override {
        GameData::Instance().staticDevazData = savedSoldiers_;
        GameData::Instance().staticDevazSkillData = savedSkills_;
        ProfileWorld::TearDown();
    }

    void SoldierLevel(int level) {
        auto john = *records().playerDevaz.find(kJohn);
        john.second.level = level;
        records().playerDevaz.Put(kJohn, john.second);
    }
    // Skill id -> level; the others stay as they are.
    void Skills(std::initializer_list<std::pair<int, int>> levels) {
        for (auto [id, level] : levels)
            while (records().playerDevazSkills.GetSkillLevel(kJohn, id) < level)
                records().playerDevazSkills.IncreaseSkillLevel(kJohn, id);
    }
    void Purse(int coins, int gems) {
        records().playerResources.coin = coins;
        records().playerResources.gem = gems;
        records().playerResources.Save();
    }
    int Skill(int id) { return records().playerDevazSkills.GetSkillLevel(kJohn, id); }
    StaticDevazSkillData& SkillRow(int id) {
        for (auto& row : *GameData::Instance().staticDevazSkillData)
            if (row.id == id) return row;
        throw std::out_of_range("no skill row");
    }

private:
    std::optional<StaticDevazTable> savedSoldiers_;
    std::optional<StaticDevazSkillTable> savedSkills_;
};

}  // namespace game::test
