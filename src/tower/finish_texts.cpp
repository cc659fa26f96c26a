/*
 * Builds the finish panel's lines by joining a counted noun with the coins it earned, count times
 * rate; the seat summary calls the single mover's text once per person.
 */
#include "tower/finish_texts.h"

namespace {

std::string counted(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::string builtText(int floors, int coinsPerFloor) {
  return "You built " + counted(floors, "floor", "floors") + " = " + std::to_string(floors * coinsPerFloor);
}

std::string movedText(const std::string& who, int blocks, int coinsPerBlock) {
  return who + " moved " + counted(blocks, "block", "blocks") + " = " + std::to_string(blocks * coinsPerBlock);
}

std::string seatsMovedText(const std::vector<int>& pulls, int computerSeat, int coinsPerBlock) {
  std::string lines;
  for (std::size_t i = 0; i < pulls.size(); ++i) {
    const int seat = static_cast<int>(i) + 1;
    if (seat == computerSeat) continue;
    // The break goes before every line but the first one written, so a skipped seat leaves no
    // blank line.
    if (!lines.empty()) lines += "\n";
    lines += movedText("Player " + std::to_string(seat), pulls[i], coinsPerBlock);
  }
  return lines;
}
