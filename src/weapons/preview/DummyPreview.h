#pragma once
// The preview's target: hears PreviewDummyTakeDamage, flashes (one colour channel of its
// sprites from 1 to 0 over 0.1 s, then white again; a hit during a flash does not restart it)
// and shows one of its texts at random near itself through the preview's text pool.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class BaseBulletPreview;

class DummyPreview : public engine::Component {
public:
    static constexpr float kFlashTime = 0.1f;
    // A fast gun hits many times a second: a new shout waits until the last one has been read.
    static constexpr float kTextInterval = 0.5f;

    engine::Color colorText{1, 0.92f, 0.23f, 1};
    std::vector<std::string> showTexts;
    bool isFlashing = false;
    int reactions = 0;  // hits heard so far
    int shouts = 0;     // texts shown so far

    DummyPreview();

    // Makes a preview rocket steer at the dummy (its child "BodyCenterPoint" when it has one).
    void FocusOnThis(BaseBulletPreview& rocket);
    // What the dummy does on a hit.
    void TakeDamage();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    std::string_view TypeName() const override { return "DummyPreview"; }

private:
    void SetFlash(float channel);
    float flashTimer_ = 0;
    double lastTextTime_ = -1e9;
    std::vector<engine::Color> baseColors_;
};

}  // namespace game
