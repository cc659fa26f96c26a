/*
 * Runs twenty kills on one file in a temporary directory, with delays from a fixed seed.
 */
#include <gtest/gtest.h>

#include "robustness/store_kill.h"
#include "support/temp_dir.h"

namespace {

TEST(StoreKill, TwentyKillsLoseNoAcknowledgedWrite) {
  testing_support::TempDir dir;
  robustness::killWriterRepeatedly(dir.file("prefs.db"), 20, 8);
}

}  // namespace
