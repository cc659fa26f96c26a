/*
 * Holds one process-wide override that starts as Auto, atomic so threads can set and read it.
 */
#include <atomic>

#include "platform/app/network.h"

namespace tp {
namespace {
std::atomic<Network::Override> g_override{Network::Override::Auto};
}  // namespace

void Network::setOverride(Override mode) { g_override = mode; }

Network::Override Network::currentOverride() { return g_override; }

}  // namespace tp
