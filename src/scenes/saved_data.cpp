/*
 * Decides at start-up whether settings and analytics go to disk or this run stays in memory, and
 * keeps the reason in unsaved_. The constructor goes from the folder to the lock, the preferences
 * and last the event file; a failure at the first two steps ends in keepInMemory, while a refused
 * event file turns off analytics alone. The process-wide preferences and analytics are set here
 * and taken down by the destructor.
 */
#include "scenes/saved_data.h"

#include <utility>

#include "platform/analytics/analytics.h"
#include "platform/analytics/event_store.h"
#include "platform/app/data_dir.h"
#include "platform/engine/log.h"
#include "platform/prefs/pref_store.h"

namespace {
constexpr const char* kInMemory = "; this run keeps its settings in memory and records no analytics";

// The reason as the screen gives it: the cause a player can act on, or else the
// reason's first clause without the details kept for the log.
std::string shortReason(std::string reason) {
  static const std::pair<const char*, const char*> kCauses[] = {
      {"full", "the disk is full"},
      {"File too large", "the saved data may not grow"},
      {"read-only", "the saved data is read-only"},
      {"not writable", "its folder is not writable"},
      {"damaged", "the saved data is damaged"},
      {"locked by another process", "another program is using the saved data"},
      {"not a preference store", "the saved data file is not the game's"},
      {"not a database", "the saved data file is not the game's"},
  };
  // The first fragment found wins, so the table's order decides when a reason holds two of them.
  for (const auto& [fragment, cause] : kCauses)
    if (reason.find(fragment) != std::string::npos) return cause;
  // Cuts at the first bracket, colon or semicolon, then trims: "can't open (code 5)" becomes
  // "can't open".
  const std::size_t cut = reason.find_first_of("(:;");
  if (cut != std::string::npos) reason.erase(cut);
  while (!reason.empty() && reason.back() == ' ') reason.pop_back();
  return reason;
}
}  // namespace

SavedData::SavedData(const tp::DataDir& dir) {
  const std::string prefsFile = (dir.path / kPrefsFileName).string();
  if (!dir.error.empty()) {
    tp::log::error("saved data can't be kept" + (dir.path.empty() ? std::string() : " in " + prefsFile) + ": " +
                   dir.error + kInMemory);
    keepInMemory({}, "its folder can't be used");
    return;
  }
  // Taken before the store is opened, so a second copy doesn't open it for writing; held as a
  // member until this object goes.
  lock_ = std::make_unique<tp::DataDirLock>(dir.path);
  switch (lock_->state()) {
    case tp::DataDirLock::State::Held: break;
    case tp::DataDirLock::State::HeldByOther:
      tp::log::warning("saved data in " + dir.path.string() + " is in use by another copy of the app (" +
                       lock_->detail() + ")" + kInMemory);
      keepInMemory(prefsFile, "another copy of the game is using it");
      return;
    case tp::DataDirLock::State::Failed:
      tp::log::error("saved data can't be kept in " + prefsFile + ": " + lock_->detail() + kInMemory);
      keepInMemory(prefsFile, "its folder can't be locked");
      return;
  }
  tp::installPrefs(tp::PrefStore::open(prefsFile));
  // The store is installed even when it can't save; unsaved_ just carries the reason for the
  // screen.
  if (const std::string& why = tp::prefs().unsavedReason(); !why.empty()) unsaved_ = shortReason(why);
  const auto events = tp::AnalyticsEventStore::pathIn(dir.path);
  if (const std::string why = tp::AnalyticsEventStore::refusalOf(events); !why.empty()) {
    tp::log::warning("analytics: can't use " + events.string() + ": " + why +
                     "; the file is left as it is and no events are recorded this run");
    tp::Analytics::turnOffForRun();
    return;
  }
  tp::Analytics::setDataDirectory(dir.path);
}

// The body runs before members are destroyed, so the store is taken out while lock_ is still held.
SavedData::~SavedData() {
  tp::Analytics::turnOffForRun();
  tp::installPrefs(nullptr);
}

void SavedData::keepInMemory(const std::string& prefsFile, std::string why) {
  // What the file holds is shown, read only; nothing is written to it.
  tp::installPrefs(prefsFile.empty() ? tp::PrefStore::openInMemory() : tp::PrefStore::openSnapshot(prefsFile));
  tp::Analytics::turnOffForRun();
  unsaved_ = std::move(why);
}
