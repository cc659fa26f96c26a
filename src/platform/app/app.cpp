/*
 * Routes an address to whoever can open it and passes quit requests to the current World. A
 * well-formed address is offered to the registered handlers in the order they were added; the
 * first to return true ends the search, and if none does, the system program is started with it.
 * The handlers and that program's name live in one function-local static, used without a lock.
 */
#include "platform/app/app.h"

#include <utility>
#include <vector>

#include "platform/app/address.h"
#include "platform/app/spawn.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"

namespace tp {
namespace {
constexpr const char* kSystemHandler = "xdg-open";

struct Handlers {
  std::vector<std::pair<App::HandlerId, App::AddressHandler>> list;
  App::HandlerId nextId = 1;
  std::string systemHandler = kSystemHandler;
};

Handlers& handlers() {
  static Handlers h;
  return h;
}
}  // namespace

App::OpenResult App::openAddress(std::string_view address) {
  if (!isWellFormedAddress(address)) {
    log::warning("app: refused to open a malformed address");
    return OpenResult::Refused;
  }
  const std::string text(address);
  // A copy, so a handler may add or remove handlers while it runs.
  const auto list = handlers().list;
  for (const auto& [id, handler] : list)
    if (handler(text)) return OpenResult::HandledInApp;

  const std::string& program = handlers().systemHandler;
  const std::string error = spawnDetached({program, text});
  if (!error.empty()) {
    log::error("app: " + text + " was not opened: " + error);
    return OpenResult::LaunchFailed;
  }
  return OpenResult::Launched;
}

// Ids count up from 1 and are not reused after a removal, so a stale id can't remove a later
// handler.
App::HandlerId App::addAddressHandler(AddressHandler handler) {
  const HandlerId id = handlers().nextId++;
  handlers().list.emplace_back(id, std::move(handler));
  return id;
}

void App::removeAddressHandler(HandlerId id) {
  auto& list = handlers().list;
  std::erase_if(list, [id](const auto& entry) { return entry.first == id; });
}

// An empty name restores the default.
void App::setSystemHandlerForTesting(std::string program) {
  handlers().systemHandler = program.empty() ? kSystemHandler : std::move(program);
}

void App::quit() {
  if (World* world = World::currentOrNull())
    world->requestQuit();
  else
    log::warning("app: quit asked with no world running");
}

}  // namespace tp
