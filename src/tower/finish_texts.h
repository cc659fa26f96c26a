#pragma once
// What the finish panel says a game earned, singular or plural as the count asks.
#include <string>
#include <vector>

// "You built 1 floor = 8", "You built 3 floors = 24".
std::string builtText(int floors, int coinsPerFloor);
// "You moved 1 block = 2"; `who` names the mover ("You", "Player 3").
std::string movedText(const std::string& who, int blocks, int coinsPerBlock);
// One line per seat a person plays, for a game of several people ("Player 1 moved ..."),
// in seat order; `pulls` holds each seat's pulls from seat 1, the computer's seat left out
// when `computerSeat` names it (0: none).
std::string seatsMovedText(const std::vector<int>& pulls, int computerSeat, int coinsPerBlock);
