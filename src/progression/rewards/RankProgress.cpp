/*
 * Turns a rank level and its experience into the header's label and bar width, reading the next
 * rank's requirement from the static rank table.
 */
#include "progression/rewards/RankProgress.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "profile/static/GameData.h"

namespace game {

std::string RankProgress::LevelText(int level) {
    return engine::Format("RANK LEVEL: {0}", {level});
}

float RankProgress::BarWidth(int level, int exp) {
    const auto& ranks = GameData::Instance().staticRankData;
    if (!ranks) return kBarMaxWidth;
    auto next = std::find_if(ranks->begin(), ranks->end(),
                             [level](const StaticRankData& row) { return row.level == level + 1; });
    if (next == ranks->end()) return kBarMaxWidth;
    if (next->exp <= 0) return kBarMaxWidth;
    // With 200 needed, 50 exp gives 0.25 x 147 = 36.75, while 10 exp gives 7.35 and is raised to
    // 15.
    float width = static_cast<float>(exp) / static_cast<float>(next->exp) * kBarMaxWidth;
    return std::clamp(width, kBarMinWidth, kBarMaxWidth);
}

}  // namespace game
