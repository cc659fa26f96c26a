#pragma once
// On the game choice: "DAILY" opens the maze of the day, and "HAVE A CODE?" opens a field
// where a friend's challenge code is typed or pasted. A code that doesn't read shows why
// and nothing else happens; one that does opens its game in a challenge.
#include <functional>
#include <string>

#include "core/splash_screen.h"
#include "platform/engine/world.h"
#include "services/own_games.h"

namespace tp {
class UiText;
}

class ChallengeCodeEntry : public tp::BehaviourOf<ChallengeCodeEntry> {
 public:
  static constexpr std::size_t kLongest = 24;
  tp::SceneObject* panel = nullptr;
  tp::UiText* field = nullptr;
  tp::UiText* message = nullptr;
  SplashScreen* splash = nullptr;
  std::function<void(OwnGames::Game)> openGame;

  void Open();
  void Close();
  // The system's own text entry where it has one (the browser), else the keys.
  void AskForText();
  void Paste();
  void Submit();
  void setText(const std::string& text);
  const std::string& text() const { return text_; }
  void frameTick() override;

 private:
  void show();
  std::string text_;
};

void addSpecialEntries(tp::SceneObject& canvas, SplashScreen& splash, std::function<void(OwnGames::Game)> openGame);
