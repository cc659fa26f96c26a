#include <emscripten/emscripten.h>

#include "platform/app/spawn.h"

namespace tp {
namespace {
// A new tab, so the game keeps its page; the browser lets a page open one only shortly
// after a touch or a click, which is when players open addresses (pre.js opens it).
EM_JS(int, openInNewTab, (const char* address), {
  return Module.twinplayOpen && Module.twinplayOpen(UTF8ToString(address)) ? 1 : 0;
});
}  // namespace

// A page cannot start programs: the system's handler is the browser itself, and the
// address is the last argument.
std::string spawnDetached(const std::vector<std::string>& argv) {
  if (argv.size() < 2) return "no address given";
  if (!openInNewTab(argv.back().c_str())) return "the browser refused to open a new tab (it blocks pop-ups here)";
  return {};
}

}  // namespace tp
