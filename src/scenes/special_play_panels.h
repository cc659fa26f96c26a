#pragma once
// The interface pieces that the maze of the day and a friend's challenge share in both
// games: the words for a result, the strip of the last seven days, and the panel that
// shares a challenge code (copied, offered to the share sheet, linked in the browser).
#include <string>

#include "core/challenge_code.h"
#include "core/daily_maze.h"
#include "platform/engine/world.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_style.h"

namespace tp {
class UiText;
}

// A place on a card, `fromTop` down from its top edge and `x` off its middle.
tp::UiRect cardRow(float fromTop, tp::Vec2 size, float x = 0);
// An empty line of text across a card `width` wide, to be filled when it shows.
tp::UiText& cardLine(tp::SceneObject& card, const char* name, float fromTop, float size, float width,
                     tp::Color color = tp::UiStyle::ink);

// "0:42.3"
std::string clockText(int tenths);
// "17 swipes, 0:42.3" (maze) or "9 blocks, 3:02.0" (tower).
std::string resultText(ChallengeCode::Game game, int count, int tenths);
// Who did better, mine against the sender's: maze, fewer swipes, then the shorter time;
// tower, more blocks pulled, then the shorter time. Below 0: mine was better; 0: a draw.
int compareResults(ChallengeCode::Game game, int myCount, int myTenths, int theirCount, int theirTenths);
// "You did better!", "Your friend did better", "A draw!"
std::string verdictText(int comparison);

// What the last finished daily or challenge run showed, for the run report.
struct SpecialOutcome {
  std::string kind;  // "daily" or "challenge"; empty: none yet
  std::string mine, theirs, verdict;
  std::string code;  // the code last shared; empty: none
  int streak = 0;
};
SpecialOutcome& lastSpecialOutcome();

// Seven small tiles, oldest first: each day's initial and its swipes, today outlined.
class WeekStrip : public tp::BehaviourOf<WeekStrip> {
 public:
  void build(tp::SceneObject& parent, float fromTop);
  void refresh(int today);

 private:
  std::vector<tp::UiText*> days_, swipes_;
  std::vector<tp::SceneObject*> tiles_;
};

// The share panel over everything: the code in big letters, whether it was copied, the
// link in the browser, and DONE.
class ChallengeSharePanel : public tp::BehaviourOf<ChallengeSharePanel> {
 public:
  static ChallengeSharePanel& build(tp::SceneObject& root);
  // Makes the code, copies it, offers it to the share sheet and shows the panel.
  void Share(const ChallengeCode& code);
  void Close();

 private:
  tp::SceneObject* panel_ = nullptr;
  tp::UiText* code_ = nullptr;
  tp::UiText* note_ = nullptr;
  tp::UiText* link_ = nullptr;
};
