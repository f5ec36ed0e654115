/*
 * Maps type names to factories in one table shared by the whole process; registering fills it and
 * creating calls the stored factory. A type must be registered before the first Create that names
 * it.
 */
#include "engine/resources/ComponentRegistry.h"

#include <map>

#include "engine/core/Log.h"

namespace engine {
namespace {
// Built on first call, so registration during static initialisation finds it ready. The
// transparent std::less<> lets find take a string_view without building a string.
std::map<std::string, ComponentRegistry::Factory, std::less<>>& Table() {
    static std::map<std::string, ComponentRegistry::Factory, std::less<>> table;
    return table;
}
}  // namespace

void ComponentRegistry::Register(std::string typeName, Factory factory) {
    // Create calls the stored factory unchecked, and calling an empty std::function throws.
    if (typeName.empty() || !factory) {
        Log::Error("ComponentRegistry: a component type needs a name and a factory");
        return;
    }
    auto& table = Table();
    auto it = table.find(typeName);
    if (it != table.end()) {
        Log::Warning("ComponentRegistry: component type \"" + typeName + "\" registered again; the new one is used");
        // Assigned in place because emplace would leave the existing entry unchanged.
        it->second = std::move(factory);
        return;
    }
    table.emplace(std::move(typeName), std::move(factory));
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view typeName) {
    auto& table = Table();
    auto it = table.find(typeName);
    if (it == table.end()) return nullptr;
    return it->second();
}

bool ComponentRegistry::Has(std::string_view typeName) {
    return Table().find(typeName) != Table().end();
}

// Names come out sorted, following the map's order.
std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> names;
    for (const auto& [name, factory] : Table()) names.push_back(name);
    return names;
}

void ComponentRegistry::Unregister(std::string_view typeName) {
    auto& table = Table();
    auto it = table.find(typeName);
    if (it != table.end()) table.erase(it);
}

}  // namespace engine
