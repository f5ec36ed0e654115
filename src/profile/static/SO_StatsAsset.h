#pragma once
// Base of every per-kind, per-level statistics asset ("Scriptable Object/..." JSON files).
// An asset reads its own members; every member is required unless its class says otherwise,
// so a half-written asset is a fault of the file rather than a unit with zero health.
#include <nlohmann/json_fwd.hpp>

namespace engine {
class JsonReader;
using Json = nlohmann::ordered_json;
}  // namespace engine

namespace game {

class SO_StatsAsset {
public:
    virtual ~SO_StatsAsset() = default;
    // Reads the members of `j`; faults go to `r`.
    virtual void Read(engine::JsonReader& r, const engine::Json& j) = 0;
};

}  // namespace game
