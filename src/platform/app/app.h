#pragma once
// What the games ask of the app around them: opening an address and quitting.
#include <functional>
#include <string>
#include <string_view>

namespace tp {

class App {
 public:
  enum class OpenResult {
    Refused,       // not a well-formed address (see address.h); nothing happened
    HandledInApp,  // an address handler of the app claimed it
    Launched,      // handed to the system's handler
    LaunchFailed,  // the system's handler could not be started (logged)
  };
  // Gets each well-formed address before the system does; true claims it.
  using AddressHandler = std::function<bool(const std::string& address)>;
  using HandlerId = int;

  // A well-formed address goes to the app's handlers in the order they were added, and
  // to the system's handler (xdg-open; in a page, the browser) when none claims it.
  static OpenResult openAddress(std::string_view address);
  static HandlerId addAddressHandler(AddressHandler handler);
  static void removeAddressHandler(HandlerId id);
  // The program that stands for the system's handler; empty restores xdg-open.
  static void setSystemHandlerForTesting(std::string program);

  // Asks the current World to stop at the end of its frame.
  static void quit();
};

}  // namespace tp
