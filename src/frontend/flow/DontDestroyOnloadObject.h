#pragma once
// Marks its object (a root object) to survive scene loads.
#include "engine/core/Component.h"

namespace game {

class DontDestroyOnloadObject : public engine::Component {
public:
    void Awake() override;
    std::string_view TypeName() const override { return "DontDestroyOnloadObject"; }
};

}  // namespace game
