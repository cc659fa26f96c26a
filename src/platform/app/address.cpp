/*
 * Decides whether an address may be opened, by narrowing it in stages. Length and characters are
 * checked over the whole text first, then the scheme is cut off at the first colon and lowercased,
 * and what follows goes to the check for that scheme. The helpers therefore see only address
 * characters and test structure alone. A scheme without a check of its own is refused.
 */
#include "platform/app/address.h"

#include <cctype>
#include <string>

namespace tp {
namespace {
constexpr std::size_t kMaxLength = 2048;

bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHex(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The characters of RFC 3986 (unreserved, reserved); "%" is checked separately.
bool isAddressChar(char c) {
  static constexpr std::string_view kMarks = "-._~:/?#[]@!$&'()*+,;=";
  return isAlpha(c) || isDigit(c) || kMarks.find(c) != std::string_view::npos;
}

bool onlyAddressChars(std::string_view s) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%') {
      // Both digits must lie inside the text: in "a%2" the percent sign is at 1 and 1 + 2 reaches
      // the size 3, so it is refused.
      if (i + 2 >= s.size() || !isHex(s[i + 1]) || !isHex(s[i + 2])) return false;
      i += 2;
    } else if (!isAddressChar(s[i])) {
      return false;
    }
  }
  return true;
}

bool isHostName(std::string_view h) {
  if (h.empty() || h.front() == '-' || h.front() == '.') return false;
  for (char c : h)
    if (!isAlpha(c) && !isDigit(c) && c != '-' && c != '.') return false;
  return true;
}

// Accepts a bracketed IPv6 literal such as [::1] by its characters alone, or else a plain host
// name. "[]" is too short for the first branch and fails the second on its bracket.
bool isHost(std::string_view h) {
  if (h.size() > 2 && h.front() == '[' && h.back() == ']') {
    for (char c : h.substr(1, h.size() - 2))
      if (!isHex(c) && c != ':' && c != '.') return false;
    return true;
  }
  return isHostName(h);
}

// host[:port] of an http(s) address; the rest (path, query, fragment) is free.
bool isWebRest(std::string_view rest) {
  if (rest.substr(0, 2) != "//") return false;
  rest.remove_prefix(2);
  std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  // Only the authority is searched, so an "@" later in the path or query is still allowed.
  if (authority.find('@') != std::string_view::npos) return false;
  const std::size_t colon = authority.rfind(':');
  // A colon with "]" after it belongs to an IPv6 literal. In "[::1]:8080" the last colon starts
  // the port; in "[::1]" it does not.
  if (colon != std::string_view::npos && authority.find(']', colon) == std::string_view::npos) {
    std::string_view port = authority.substr(colon + 1);
    if (port.empty() || port.size() > 5) return false;
    for (char c : port)
      if (!isDigit(c)) return false;
    authority = authority.substr(0, colon);
  }
  return isHost(authority);
}

// Dot-separated segments, each starting with a letter. segmentStart is true while a segment still
// lacks its first character, so "a..b" fails at the second dot, and "a." and empty text fail at
// the end.
bool isPackageId(std::string_view id) {
  bool segmentStart = true;
  for (char c : id) {
    if (c == '.') {
      if (segmentStart) return false;
      segmentStart = true;
    } else if (segmentStart ? isAlpha(c) : (isAlpha(c) || isDigit(c) || c == '_')) {
      segmentStart = false;
    } else {
      return false;
    }
  }
  return !segmentStart;
}

bool isMarketRest(std::string_view rest) {
  constexpr std::string_view kPrefix = "//details?id=";
  return rest.substr(0, kPrefix.size()) == kPrefix && isPackageId(rest.substr(kPrefix.size()));
}

bool isMailRest(std::string_view rest) {
  const std::string_view mailbox = rest.substr(0, rest.find('?'));
  const std::size_t at = mailbox.find('@');
  if (at == 0 || at == std::string_view::npos) return false;
  const std::string_view domain = mailbox.substr(at + 1);
  // A second "@" lands in the domain part, so "a@b@c" is refused.
  return domain.find('@') == std::string_view::npos && isHostName(domain) && mailbox.find('/') == std::string_view::npos;
}
}  // namespace

bool isWellFormedAddress(std::string_view address) {
  if (address.empty() || address.size() > kMaxLength || !onlyAddressChars(address)) return false;
  const std::size_t colon = address.find(':');
  if (colon == std::string_view::npos || colon == 0 || !isAlpha(address[0])) return false;
  std::string scheme;
  for (char c : address.substr(0, colon)) {
    if (!isAlpha(c) && !isDigit(c) && c != '+' && c != '.' && c != '-') return false;
    // Lowercased so that "HTTPS:" matches the same branch as "https:".
    scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  const std::string_view rest = address.substr(colon + 1);
  if (scheme == "http" || scheme == "https") return isWebRest(rest);
  if (scheme == "market") return isMarketRest(rest);
  if (scheme == "mailto") return isMailRest(rest);
  return false;
}

}  // namespace tp
