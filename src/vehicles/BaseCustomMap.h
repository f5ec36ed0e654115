#pragma once
// A set-up of a map's own (the boat maps): a component on the map object, or on an object of the
// map, that the campaign or the map starts.
#include "engine/core/Component.h"

namespace game {

class Map;

class BaseCustomMap : public engine::Component {
public:
    virtual void Init(Map& /*map*/) {}
    virtual void Init() {}
    std::string_view TypeName() const override { return "BaseCustomMap"; }
};

}  // namespace game
