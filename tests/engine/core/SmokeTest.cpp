/*
 * A minimal run: reset the runtime, create one named object, then step three frames.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"

TEST(Smoke, CreatesObject) {
    engine::Runtime::Reset();
    auto* g = engine::SceneManager::ActiveScene().CreateGameObject("a");
    EXPECT_EQ(g->name(), "a");
    engine::Runtime::StepFrames(3);
}
