#pragma once
// The floating "+1,250" / "-300" label the menu header shows when coins, gems or medals change.
// Labels are pooled: Active takes one from the pool under a parent, Deactive gives it back.
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Text.h"

namespace game {

class ResourcesChangeText : public engine::ui::Text {
public:
    static constexpr engine::Color kReceiveColor{0.2f, 0.85f, 0.25f, 1.0f};
    static constexpr engine::Color kConsumeColor{0.95f, 0.2f, 0.2f, 1.0f};

    ResourcesChangeText();
    std::string_view Kind() const override { return "ResourcesChangeText"; }

    // "+{0:n0}" in green when receiving, "-{0:n0}" in red when consuming.
    static std::string TextOf(bool isReceive, int value);

    // A pooled label showing the change at `position` under `parent`.
    static ResourcesChangeText* Active(bool isReceive, int value, engine::Vector2 position, engine::ui::Widget& parent);
    // Back to the pool (detached from its parent, hidden).
    void Deactive();

    static size_t PooledCount();

private:
    static std::vector<std::unique_ptr<engine::ui::Widget>>& Pool();
};

}  // namespace game
