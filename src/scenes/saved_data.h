#pragma once
// The saved data of one run: the data directory, held for this run, with the preference
// store installed from it and the analytics service pointed at it. Whatever can't be
// used is named in one line and the run plays on in memory.
#include <memory>
#include <string>

#include "platform/app/data_dir.h"
#include "platform/app/data_dir_lock.h"

inline constexpr const char* kPrefsFileName = "prefs.db";

class SavedData {
 public:
  // `dir` resolved from the command line's --data-dir (or the default directory).
  explicit SavedData(const tp::DataDir& dir);
  // Closes the stores, then frees the directory: a copy that starts meanwhile never
  // finds them still open (and busy) behind a free directory.
  ~SavedData();
  SavedData(const SavedData&) = delete;
  SavedData& operator=(const SavedData&) = delete;

  // Why this run's progress is not being saved, in words for the screen; empty when it is.
  const std::string& unsavedReason() const { return unsaved_; }

 private:
  // Plays on in memory from what `prefsFile` holds (nothing when empty), for `why`.
  void keepInMemory(const std::string& prefsFile, std::string why);
  std::unique_ptr<tp::DataDirLock> lock_;
  std::string unsaved_;
};
