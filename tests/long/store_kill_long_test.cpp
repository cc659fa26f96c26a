/*
 * Has killWriterRepeatedly work on a database in a temporary directory of its own.
 */
#include <gtest/gtest.h>

#include "robustness/store_kill.h"
#include "support/temp_dir.h"

namespace {

TEST(StoreKillLong, TwoHundredKillsLoseNoAcknowledgedWrite) {
  testing_support::TempDir dir;
  robustness::killWriterRepeatedly(dir.file("prefs.db"), 200, 9);
}

}  // namespace
