/*
 * Reads and writes daily quests and achievements, finds them by type and orders the achievements
 * for display. One Fields function per record drives both directions of the JSON, and milestones
 * nest inside an achievement through record functions of their own. SortByState takes the player's
 * progress from a callback, sets both flags on each record and only then sorts by them. The sort
 * moves records within the vector, so a pointer obtained earlier from GetData may afterwards refer
 * to another achievement.
 */
#include "profile/static/StaticQuestData.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "profile/static/StaticJson.h"

namespace game {

template <class Io>
void Fields(Io& io, StaticDailyQuestData& d) {
    io.Required("type", d.type);
    io.Required("value", d.value);
    io("title", d.title);
    io("description", d.description);
    io("skipPrice", d.skipPrice);
    io("rewards", d.rewards);
}
GAME_JSON_RECORD(StaticDailyQuestData)
GAME_TABLE_IO(StaticDailyQuestTable)

template <class Io>
void Fields(Io& io, AchievementMilestone& d) {
    io.Required("requirement", d.requirement);
    io("rewards", d.rewards);
}
GAME_JSON_RECORD(AchievementMilestone)

template <class Io>
void Fields(Io& io, StaticAchievementData& d) {
    io.Required("type", d.type);
    io("title", d.title);
    io("description", d.description);
    io.Required("milestones", d.milestones);
    // ToJsonText writes both flags out with the rest; a value read in lasts only until SortByState
    // computes it again.
    io("isReady", d.isReady);
    io("isCompleted", d.isCompleted);
}
GAME_JSON_RECORD(StaticAchievementData)
GAME_TABLE_IO(StaticAchievementTable)

namespace {
// Falls back to the decimal value when the enumeration has no name for it, so the log line still
// shows which type was asked for.
template <class E>
std::string NameOf(E value) {
    auto name = EnumName(value);
    return name.empty() ? std::to_string(static_cast<int>(value)) : std::string(name);
}
}  // namespace

const StaticDailyQuestData* StaticDailyQuestTable::GetData(DailyQuestType type) const {
    for (const auto& data : *this)
        if (data.type == type) return &data;
    engine::Log::Info("[GetStaticQuestData] Type not found=" + NameOf(type));
    return nullptr;
}

const StaticAchievementData* StaticAchievementTable::GetData(AchievementType type) const {
    for (const auto& data : *this)
        if (data.type == type) return &data;
    engine::Log::Info("[GetStaticAchievementData] Type not found=" + NameOf(type));
    return nullptr;
}

// Searches by itself, so an unknown type is logged under this method's tag and not under
// GetData's.
const AchievementMilestone* StaticAchievementTable::GetMilestone(AchievementType type, int index) const {
    const StaticAchievementData* data = nullptr;
    for (const auto& d : *this)
        if (d.type == type) {
            data = &d;
            break;
        }
    if (data == nullptr) {
        engine::Log::Info("[GetAchievementMilestone] Type not found=" + NameOf(type));
        return nullptr;
    }
    if (index < 0 || index >= static_cast<int>(data->milestones.size())) {
        // The placeholders are numbered, so the type, third in the argument list, is printed
        // first.
        engine::Log::Error(engine::Format("[GetAchievementMilestone] Type={2}, Invalid index={0}, milestones count={1}",
                                          {index, static_cast<int>(data->milestones.size()), NameOf(type)}));
        return nullptr;
    }
    return &data->milestones[static_cast<size_t>(index)];
}

void StaticAchievementTable::SortByState(const std::function<AchievementProgress(AchievementType)>& progressOf) {
    for (auto& data : *this) {
        // Calling an empty std::function would throw; without a callback each achievement is
        // treated as having zero progress.
        AchievementProgress p = progressOf ? progressOf(data.type) : AchievementProgress{};
        int count = static_cast<int>(data.milestones.size());
        // With no milestones the count is 0, so such an achievement is completed even at 0 claims.
        data.isCompleted = p.claimTimes >= count;
        data.isReady = false;
        if (!data.isCompleted && count > 0) {
            // The number of claims is also the index of the next milestone: after 2 claims out of
            // 5, index 2, the third one, is tested. The clamp matters for a negative count, which
            // becomes 0.
            int current = std::clamp(p.claimTimes, 0, count - 1);
            data.isReady = p.progress >= data.milestones[static_cast<size_t>(current)].requirement;
        }
    }
    std::stable_sort(begin(), end(), [](const StaticAchievementData& a, const StaticAchievementData& b) {
        // The type decides only between records with equal flags; records of the same type as well
        // keep their order, because the sort is stable.
        if (a.isCompleted != b.isCompleted) return !a.isCompleted;
        if (a.isReady != b.isReady) return a.isReady;
        return static_cast<int>(a.type) < static_cast<int>(b.type);
    });
}

}  // namespace game
