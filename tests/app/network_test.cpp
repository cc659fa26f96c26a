/*
 * Checks which network interfaces count as a connection and how the override replaces that answer.
 * Most cases run on hand-built ifaddrs lists, so they don't depend on the machine. The last test
 * reads the real list and only asks that the automatic answer agrees with it.
 */
#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <deque>
#include <string>
#include <vector>

#include "platform/app/network.h"

namespace {

// A hand-made interface list in the shape getifaddrs gives.
class InterfaceList {
 public:
  // Stores the name pointer without copying, so names must outlive the list; the tests pass
  // literals. A null address leaves ifa_addr null, as getifaddrs may do for an entry without one.
  void add(const char* name, unsigned flags, const char* address) {
    auto& entry = entries_.emplace_back();
    entry.ifa_name = const_cast<char*>(name);
    entry.ifa_flags = flags;
    if (address) {
      auto& storage = addresses_.emplace_back();
      // inet_pton returns 1 only when the text fits the family, so trying IPv4 and then IPv6 finds
      // the family from the text alone.
      if (inet_pton(AF_INET, address, &reinterpret_cast<sockaddr_in&>(storage).sin_addr) == 1)
        storage.ss_family = AF_INET;
      else if (inet_pton(AF_INET6, address, &reinterpret_cast<sockaddr_in6&>(storage).sin6_addr) == 1)
        storage.ss_family = AF_INET6;
      entry.ifa_addr = reinterpret_cast<sockaddr*>(&storage);
    }
  }
  const ifaddrs* head() {
    // Links are set here, once the entries are in place, so call this after the last add. Writing
    // i + 1 < size() avoids the unsigned wrap that size() - 1 would give on an empty list. The
    // last entry keeps its null ifa_next.
    for (std::size_t i = 0; i + 1 < entries_.size(); ++i) entries_[i].ifa_next = &entries_[i + 1];
    return entries_.empty() ? nullptr : &entries_[0];
  }

 private:
  // A deque keeps its elements in place when it grows at the end, so the pointers into both
  // containers survive later adds.
  std::deque<ifaddrs> entries_;
  std::deque<sockaddr_storage> addresses_;
};

constexpr unsigned kUp = IFF_UP | IFF_RUNNING;

TEST(Network, OnlyARunningNonLoopbackInterfaceWithAnAddressCounts) {
  struct Case {
    const char* name;
    unsigned flags;
    const char* address;
    bool counts;
  };
  const Case cases[] = {
      {"loopback up", kUp | IFF_LOOPBACK, "127.0.0.1", false},
      {"wired up", kUp, "192.168.1.20", true},
      {"wired up, IPv6", kUp, "2001:db8::5", true},
      {"wired up, IPv6 link-local only", kUp, "fe80::1", false},
      {"up, no carrier", IFF_UP, "192.168.1.20", false},
      {"running, not up", IFF_RUNNING, "192.168.1.20", false},
      {"up, no address (link entry)", kUp, nullptr, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    InterfaceList alone;
    alone.add("if0", c.flags, c.address);
    EXPECT_EQ(tp::Network::anyInterfaceUp(alone.head()), c.counts);
    // Behind a loopback entry, the answer is the same.
    InterfaceList behindLoopback;
    behindLoopback.add("lo", kUp | IFF_LOOPBACK, "127.0.0.1");
    behindLoopback.add("lo", kUp | IFF_LOOPBACK, "::1");
    behindLoopback.add("if0", c.flags, c.address);
    EXPECT_EQ(tp::Network::anyInterfaceUp(behindLoopback.head()), c.counts);
  }
  EXPECT_FALSE(tp::Network::anyInterfaceUp(nullptr));
}

TEST(Network, TheOverrideDecidesUntilItIsAutoAgain) {
  tp::Network::setOverride(tp::Network::Override::Off);
  EXPECT_FALSE(tp::Network::reachable());
  tp::Network::setOverride(tp::Network::Override::On);
  EXPECT_TRUE(tp::Network::reachable());
  // The override is process-wide state, so going back to Auto also leaves it clean for other
  // tests.
  tp::Network::setOverride(tp::Network::Override::Auto);
  ifaddrs* list = nullptr;
  ASSERT_EQ(getifaddrs(&list), 0);
  const bool expected = tp::Network::anyInterfaceUp(list);
  freeifaddrs(list);
  EXPECT_EQ(tp::Network::reachable(), expected);
}

}  // namespace
