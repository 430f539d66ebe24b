/*
 * Creates one sprite without an image, as a minimal check that the engine compiles, links and
 * runs.
 */
#include <gtest/gtest.h>
#include "scene/Sprite.h"
TEST(Smoke, Builds) { EXPECT_TRUE(stage::Sprite::create()); }
