#pragma once
// Component types by name, so templates (JSON object trees) can create them. Each facility
// registers its types once at start-up: ComponentRegistry::Register<BoxCollider2D>("BoxCollider2D").
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    // A second registration of a name replaces the first (logged).
    static void Register(std::string typeName, Factory factory);
    template <class T>
    static void Register(std::string typeName) {
        Register(std::move(typeName), [] { return std::unique_ptr<Component>(new T()); });
    }
    // Null when the name is unknown.
    static std::unique_ptr<Component> Create(std::string_view typeName);
    static bool Has(std::string_view typeName);
    static std::vector<std::string> Names();
    // Forgets a type (tests that register their own).
    static void Unregister(std::string_view typeName);
};

}  // namespace engine
