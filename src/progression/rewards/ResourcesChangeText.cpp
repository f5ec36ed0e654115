/*
 * Shows a signed amount on labels that are reused through one static pool. The pool owns a label
 * only while it is off screen: Active moves it into the parent's children, and Deactive takes it
 * back out.
 */
#include "progression/rewards/ResourcesChangeText.h"

#include "engine/core/Format.h"

namespace game {

ResourcesChangeText::ResourcesChangeText() : engine::ui::Text("ResourcesChangeText") {}

std::string ResourcesChangeText::TextOf(bool isReceive, int value) {
    return engine::Format(isReceive ? "+{0:n0}" : "-{0:n0}", {value});
}

std::vector<std::unique_ptr<engine::ui::Widget>>& ResourcesChangeText::Pool() {
    static std::vector<std::unique_ptr<engine::ui::Widget>> pool;
    return pool;
}

size_t ResourcesChangeText::PooledCount() {
    return Pool().size();
}

ResourcesChangeText* ResourcesChangeText::Active(bool isReceive, int value, engine::Vector2 position,
                                                 engine::ui::Widget& parent) {
    std::unique_ptr<engine::ui::Widget> label;
    if (!Pool().empty()) {
        label = std::move(Pool().back());
        Pool().pop_back();
    } else {
        label = std::make_unique<ResourcesChangeText>();
    }
    // The cast holds because only Deactive fills the pool, with labels of this class. A reused
    // label still carries its last text, colour and position, so each is set again below.
    auto* text = static_cast<ResourcesChangeText*>(parent.AddChild(std::move(label)));
    text->SetText(TextOf(isReceive, value));
    text->color = isReceive ? kReceiveColor : kConsumeColor;
    text->anchoredPosition = position;
    text->SetActive(true);
    return text;
}

void ResourcesChangeText::Deactive() {
    engine::ui::Widget* owner = parent();
    // A label without a parent has no owner to take it from, so a second call does nothing and
    // cannot pool it twice.
    if (owner == nullptr) return;
    SetActive(false);
    std::unique_ptr<engine::ui::Widget> self = owner->RemoveChild(this);
    if (self) Pool().push_back(std::move(self));
}

}  // namespace game
