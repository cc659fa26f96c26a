/*
 * Keeps the current store in a function-local static, created in memory on first use.
 */
#include "platform/prefs/pref_store.h"

namespace tp {
namespace {
std::unique_ptr<PrefStore>& installed() {
  static std::unique_ptr<PrefStore> store = PrefStore::openInMemory();
  return store;
}
}  // namespace

PrefStore& prefs() { return *installed(); }

std::unique_ptr<PrefStore> installPrefs(std::unique_ptr<PrefStore> store) {
  if (!store) store = PrefStore::openInMemory();
  // References taken earlier from prefs() still name the replaced store, which the caller now
  // owns.
  installed().swap(store);
  return store;
}

}  // namespace tp
