/*
 * Pins which world a quit request reaches: the innermost living one, then the outer one after that
 * is gone, and with none just one warning.
 */
#include <gtest/gtest.h>

#include "platform/app/app.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"

namespace {

TEST(Quit, StopsTheCurrentWorldAndIsHarmlessWithoutOne) {
  {
    tp::LogCapture log;
    tp::App::quit();
    EXPECT_EQ(log.countAtLevel(tp::LogLevel::Warning), 1);
  }
  tp::World outer;
  {
    tp::World inner;
    tp::App::quit();
    EXPECT_TRUE(inner.quitRequested());
  }
  EXPECT_FALSE(outer.quitRequested());
  tp::App::quit();
  EXPECT_TRUE(outer.quitRequested());
}

}  // namespace
