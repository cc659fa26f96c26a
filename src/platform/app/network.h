#pragma once
// Network reachability: whether some interface other than loopback is up, running and
// has an address of its own. The command line can force the answer (--network on|off).
struct ifaddrs;

namespace tp {

class Network {
 public:
  enum class Override { Auto, On, Off };

  static void setOverride(Override mode);
  static Override currentOverride();
  // The forced answer, or (Auto) what the interfaces say now.
  static bool reachable();
  // True when `list` (as getifaddrs gives it) holds a non-loopback interface with
  // IFF_UP and IFF_RUNNING and an IPv4 address or an IPv6 address beyond link-local.
  static bool anyInterfaceUp(const ifaddrs* list);
};

}  // namespace tp
