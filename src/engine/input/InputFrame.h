#pragma once
// One frame of merged input: a value per registered axis and a held flag per registered
// button, indexed by the ids Input hands out. Sources offer their values into it.
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {

struct InputFrame {
    std::vector<float> axes;
    std::vector<uint8_t> buttons;

    // The largest magnitude wins, so a stick at rest never cancels a key that is held.
    void OfferAxis(int id, float value) {
        if (id < 0 || id >= static_cast<int>(axes.size()) || !std::isfinite(value)) return;
        value = value < -1.0f ? -1.0f : (value > 1.0f ? 1.0f : value);
        if (std::fabs(value) > std::fabs(axes[id])) axes[id] = value;
    }
    // A button is held when any source holds it.
    void HoldButton(int id) {
        if (id >= 0 && id < static_cast<int>(buttons.size())) buttons[id] = 1;
    }
    void Clear(size_t axisCount, size_t buttonCount) {
        axes.assign(axisCount, 0.0f);
        buttons.assign(buttonCount, 0);
    }
    float Axis(int id) const { return id >= 0 && id < static_cast<int>(axes.size()) ? axes[id] : 0.0f; }
    bool Button(int id) const { return id >= 0 && id < static_cast<int>(buttons.size()) && buttons[id] != 0; }
    bool operator==(const InputFrame&) const = default;
};

// Something that feeds input each frame (keyboard, gamepads, on-screen controls, scripts).
class InputSource {
public:
    virtual ~InputSource() = default;
    // Adds this source's values for the frame that starts now.
    virtual void Contribute(InputFrame& frame) = 0;
};

}  // namespace engine
