#pragma once
// What the tower game's controller tells whoever shows it (the panels): the controller
// knows only this, and never reaches into a panel or a widget.
class gameListener {
 public:
  // The controller is set up: the game opens on its setup.
  virtual void ControllerReady() = 0;
  // A pull by a person earned `coins`.
  virtual void CoinsEarned(int coins) = 0;
  // The game was left without a result (the way back to setup).
  virtual void GameAbandoned() = 0;
  // The tower fell: the game's record (pulls, floors, who brought it down) is final.
  virtual void GameEnded() = 0;

 protected:
  ~gameListener() = default;
};
