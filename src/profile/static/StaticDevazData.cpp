/*
 * Describes the JSON members of soldiers and of their skills, and finds a record of either kind by
 * id. Soldiers are stored as pairs of key and record, skills as a plain list, so the two lookups
 * compare different things. Both scan from the front, and both log an error and return null on a
 * miss, so callers must test the pointer.
 */
#include "profile/static/StaticDevazData.h"

#include "engine/core/Log.h"
#include "profile/static/StaticJson.h"

namespace game {

template <class Io>
void Fields(Io& io, StaticDevazData& d) {
    io.Required("id", d.id);
    io("devazName", d.devazName);
    io("country", d.country);
    io("description", d.description);
    io.Required("upgradeInfo", d.upgradeInfo);
}
GAME_JSON_RECORD(StaticDevazData)
GAME_TABLE_IO(StaticDevazTable)

template <class Io>
void Fields(Io& io, StaticDevazSkillData& d) {
    io.Required("id", d.id);
    io.Required("type", d.type);
    io.Required("catergory", d.catergory);
    io("devazId", d.devazId);
    io("skillName", d.skillName);
    io("descriptionMain", d.descriptionMain);
    io("descriptionSub", d.descriptionSub);
    io.Required("maxLevel", d.maxLevel);
    io("isRequirePreviousSkill", d.isRequirePreviousSkill);
    io("requireSkillId", d.requireSkillId);
    io.Required("upgradePrice", d.upgradePrice);
    io.Required("values", d.values);
}
GAME_JSON_RECORD(StaticDevazSkillData)
GAME_TABLE_IO(StaticDevazSkillTable)

const StaticDevazData* StaticDevazTable::GetData(int id) const {
    // Compares the key of the pair, not the id inside the record. The pointer refers into the
    // vector and is lost once the table is changed or destroyed.
    for (const auto& [key, data] : *this)
        if (key == id) return &data;
    engine::Log::Error("[GetStaticDevazData] Key not found=" + std::to_string(id));
    return nullptr;
}

const StaticDevazSkillData* StaticDevazSkillTable::GetData(int skillId) const {
    // Skills have no separate key, so the id inside the record is compared.
    for (const auto& data : *this)
        if (data.id == skillId) return &data;
    engine::Log::Error("[GetStaticDevazSkillData] Skill not found id=" + std::to_string(skillId));
    return nullptr;
}

}  // namespace game
