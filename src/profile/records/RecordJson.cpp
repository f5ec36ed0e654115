#include "profile/records/RecordJson.h"

namespace game {

bool ReadFlags(engine::JsonReader& r, const engine::Json& j, std::vector<bool>& out) {
    out.clear();
    if (j.is_null()) return true;
    if (!j.is_array()) return r.Fail(std::string("expected array, got ") + j.type_name());
    for (size_t i = 0; i < j.size(); ++i) {
        auto scope = r.Enter(i);
        if (!j[i].is_boolean()) return r.Fail(std::string("expected boolean, got ") + j[i].type_name());
        out.push_back(j[i].get<bool>());
    }
    return true;
}

engine::Json FlagsJson(const std::vector<bool>& flags) {
    engine::Json array = engine::Json::array();
    for (bool flag : flags) array.push_back(flag);
    return array;
}

}  // namespace game
