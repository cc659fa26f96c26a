/*
 * Answers whether the machine seems to have a network, from a forced setting or else from the
 * system's current interface list. It sends nothing, so a true answer does not prove that any host
 * can be reached.
 */
#include "platform/app/network.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

namespace tp {
namespace {
// Every IPv6 interface gets a link-local address on its own; it says nothing about a network.
bool hasOwnAddress(const sockaddr* address) {
  // getifaddrs may list an interface without an address.
  if (!address) return false;
  if (address->sa_family == AF_INET) return true;
  if (address->sa_family != AF_INET6) return false;
  const auto* v6 = reinterpret_cast<const sockaddr_in6*>(address);
  return !IN6_IS_ADDR_LINKLOCAL(&v6->sin6_addr);
}
}  // namespace

bool Network::anyInterfaceUp(const ifaddrs* list) {
  constexpr unsigned kWanted = IFF_UP | IFF_RUNNING;
  for (const ifaddrs* i = list; i; i = i->ifa_next) {
    // Both flags must be set, so testing for a nonzero result would not be enough.
    if ((i->ifa_flags & kWanted) != kWanted || (i->ifa_flags & IFF_LOOPBACK)) continue;
    if (hasOwnAddress(i->ifa_addr)) return true;
  }
  return false;
}

bool Network::reachable() {
  switch (currentOverride()) {
    case Override::On: return true;
    case Override::Off: return false;
    case Override::Auto: break;
  }
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  const bool up = anyInterfaceUp(list);
  freeifaddrs(list);
  return up;
}

}  // namespace tp
