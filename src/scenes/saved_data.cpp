#include "scenes/saved_data.h"

#include "platform/analytics/analytics.h"
#include "platform/analytics/event_store.h"
#include "platform/app/data_dir.h"
#include "platform/engine/log.h"
#include "platform/prefs/pref_store.h"

namespace {
constexpr const char* kInMemory = "; this run keeps its settings in memory and records no analytics";
}

SavedData::SavedData(const tp::DataDir& dir) {
  const std::string prefsFile = (dir.path / kPrefsFileName).string();
  if (!dir.error.empty()) {
    tp::log::error("saved data can't be kept" + (dir.path.empty() ? std::string() : " in " + prefsFile) + ": " +
                   dir.error + kInMemory);
    keepInMemory();
    return;
  }
  lock_ = std::make_unique<tp::DataDirLock>(dir.path);
  switch (lock_->state()) {
    case tp::DataDirLock::State::Held: break;
    case tp::DataDirLock::State::HeldByOther:
      tp::log::warning("saved data in " + dir.path.string() + " is in use by another copy of the app (" +
                       lock_->detail() + ")" + kInMemory);
      keepInMemory();
    return;
    case tp::DataDirLock::State::Failed:
      tp::log::error("saved data can't be kept in " + prefsFile + ": " + lock_->detail() + kInMemory);
      keepInMemory();
    return;
  }
  tp::installPrefs(tp::PrefStore::open(prefsFile));
  const auto events = tp::AnalyticsEventStore::pathIn(dir.path);
  if (const std::string why = tp::AnalyticsEventStore::refusalOf(events); !why.empty()) {
    tp::log::warning("analytics: can't use " + events.string() + ": " + why +
                     "; the file is left as it is and no events are recorded this run");
    tp::Analytics::turnOffForRun();
    return;
  }
  tp::Analytics::setDataDirectory(dir.path);
}

SavedData::~SavedData() {
  tp::Analytics::turnOffForRun();
  tp::installPrefs(nullptr);
}

void SavedData::keepInMemory() {
  tp::installPrefs(tp::PrefStore::openInMemory());
  tp::Analytics::turnOffForRun();
}
