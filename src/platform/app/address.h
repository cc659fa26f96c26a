#pragma once
// Which addresses the app hands to the system's handler: an allowed scheme (http,
// https, market, mailto) and the shape that scheme needs, in the characters an address
// may hold (no spaces, no control characters, "%" only before two hex digits).
//   http(s)://host[:port][/path][?query][#fragment]   (no user name before the host)
//   market://details?id=package.name
//   mailto:someone@host[?query]
#include <string_view>

namespace tp {

bool isWellFormedAddress(std::string_view address);

}  // namespace tp
