#pragma once
// The manual page, twinplay(6), in roff, rendered from the command line's own option
// table, so --help and the manual never tell two stories.
#include <CLI/CLI.hpp>

#include <string>

std::string manualPage(const CLI::App& cli, const std::string& version);
