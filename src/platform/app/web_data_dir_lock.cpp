#include <emscripten/emscripten.h>

#include "platform/app/data_dir_lock.h"

// The page took the site's Web Lock on the saved data before the run began (pre.js):
// the lock is the tab's, so there is no file to make or remove.
namespace tp {
namespace {
EM_JS(int, pageHoldsData, (), { return window.twinplay && window.twinplay.holdsData ? 1 : 0; });
}  // namespace

DataDirLock::DataDirLock(const std::filesystem::path& dir) : file_(dir / kFileName) {
  if (pageHoldsData()) {
    state_ = State::Held;
  } else {
    state_ = State::HeldByOther;
    detail_ = "another tab";
  }
}

DataDirLock::~DataDirLock() = default;

}  // namespace tp
