/*
 * Checks EaseValue at both ends of the 0 to 1 range for a run of curves, then at chosen points
 * inside it.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

using engine::Ease;
using engine::EaseValue;

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Relies on InOutBounce being the last enumerator and on the values running from 0 without
    // gaps; a curve added after it would go unchecked.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        Ease e = static_cast<Ease>(i);
        EXPECT_EQ(EaseValue(e, 0), 0.0f) << i;
        EXPECT_EQ(EaseValue(e, 1), 1.0f) << i;
        EXPECT_EQ(EaseValue(e, -0.5f), 0.0f) << i;  // outside 0..1 is clamped
        EXPECT_EQ(EaseValue(e, 1.5f), 1.0f) << i;
    }
}

TEST(Ease, ShapesAtTheMiddle) {
    struct Case {
        Ease ease;
        float at, value;
    } cases[] = {
        {Ease::Linear, 0.5f, 0.5f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::InOutCubic, 0.5f, 0.5f},
        {Ease::InOutQuart, 0.5f, 0.5f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::OutBounce, 1 / 2.75f, 1.0f},
        {Ease::InBounce, 1 - 1 / 2.75f, 0.0f},
    };
    // InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125, and InExpo at 0.5 is 2^-5 = 0.03125. The
    // tolerance absorbs rounding, as 1 / 2.75 has no exact float.
    for (const Case& c : cases) EXPECT_NEAR(EaseValue(c.ease, c.at), c.value, 1e-5) << static_cast<int>(c.ease);
    EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0);      // pulls back first
    EXPECT_GT(EaseValue(Ease::OutBack, 0.8f), 1);     // overshoots at the end
    EXPECT_GT(EaseValue(Ease::OutElastic, 0.1f), 1);  // springs past the end
}
