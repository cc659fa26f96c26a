#include "platform/app/data_dir_lock.h"

// Each tab reads its own copy of the site's saved data into memory (pre.js), so the
// directory here is this tab's alone and always held. Which tab copies it back to the
// browser's store is the page's business: the one holding the site's Web Lock; another
// tab shows what was saved and writes nothing back. There is no file to make or remove.
namespace tp {

DataDirLock::DataDirLock(const std::filesystem::path& dir) : file_(dir / kFileName), state_(State::Held) {}

DataDirLock::~DataDirLock() = default;

}  // namespace tp
