/*
 * Ties a component's place in the draw list to its enable and disable hooks and reads its sorting
 * fields. Removal is repeated on destroy and in the destructor, so no dangling pointer stays
 * listed if a hook was skipped.
 */
#include "engine/render/DrawableComponent.h"

#include "engine/core/GameObject.h"
#include "engine/render/SortingLayers.h"
#include "engine/resources/JsonUtil.h"

namespace engine {

DrawableComponent::~DrawableComponent() {
    DrawRegistry::Remove(this);
}
void DrawableComponent::OnEnable() {
    DrawRegistry::Add(this);
}
void DrawableComponent::OnDisable() {
    DrawRegistry::Remove(this);
}
void DrawableComponent::OnDestroy() {
    DrawRegistry::Remove(this);
}

float DrawableComponent::SortingZ() const {
    return gameObject() ? transform().z() : 0.0f;
}

void DrawableComponent::ConfigureSorting(const Json& fields) {
    if (auto it = fields.find("sortingLayer"); it != fields.end())
        sortingLayer = it->is_string() ? SortingLayers::Id(it->get<std::string>()) : ReadJsonNumber<int>(*it);
    // Read after sortingLayer, so the name wins when both fields are present.
    if (auto it = fields.find("sortingLayerName"); it != fields.end())
        sortingLayer = SortingLayers::Id(it->get<std::string>());
    sortingOrder = Read<int>(fields, "sortingOrder", sortingOrder);
}

}  // namespace engine
