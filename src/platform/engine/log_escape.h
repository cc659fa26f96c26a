#pragma once
// Makes a log line safe to print: stored texts and paths may hold control characters
// (a line break that forges a log line, a terminal escape that recolours or hides
// text), which come out as \n, \t, \r, \e or \xNN. Printable UTF-8 is kept; a byte that
// is not part of valid UTF-8 is written as \xNN.
#include <string>
#include <string_view>

namespace tp {

std::string escapeControls(std::string_view text);

}  // namespace tp
