#include <emscripten/emscripten.h>

#include "platform/app/spawn.h"

namespace tp {
namespace {
// A new tab, so the game keeps its page. The browser lets a page open one only shortly
// after a touch or a click, which is when players open addresses.
EM_JS(int, openInNewTab, (const char* address), {
  var tab = window.open(UTF8ToString(address), '_blank', 'noopener');
  return tab === null ? 0 : 1;
});
}  // namespace

// A page cannot start programs: the system's handler is the browser itself, and the
// address is the last argument.
std::string spawnDetached(const std::vector<std::string>& argv) {
  if (argv.size() < 2) return "no address given";
  if (!openInNewTab(argv.back().c_str())) return "the browser did not open a new tab";
  return {};
}

}  // namespace tp
