#pragma once
// Base of the visual components: a component that is in the draw list exactly while it is
// active and enabled, with a sorting layer and order.
#include "engine/core/Component.h"
#include "engine/render/Renderer.h"

namespace engine {

class DrawableComponent : public Component, public Drawable {
public:
    int sortingLayer = 0;
    int sortingOrder = 0;

    ~DrawableComponent() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    int SortingLayer() const override { return sortingLayer; }
    int SortingOrder() const override { return sortingOrder; }
    float SortingZ() const override;
    bool Visible() const override { return isActiveAndEnabled(); }

protected:
    // Reads "sortingLayer" (a name or a number) and "sortingOrder".
    void ConfigureSorting(const Json& fields);
};

}  // namespace engine
