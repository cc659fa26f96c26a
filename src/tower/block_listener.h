#pragma once
// What a tower block asks of the game that owns it and what it tells it. The block knows
// only this: the game decides whether a press, a lift or a drag may go on, and what a
// pull, a fade or a fall means for the turns.
class blockController;

class blockListener {
 public:
  // A press may start a hold: a game in play, no gesture going on, the block movable.
  virtual bool BlockMayBePressed(const blockController& block) const = 0;
  virtual void BlockPressed(blockController& block) = 0;
  // The press held long enough may lift the block: it is still the pressed one, alone.
  virtual bool BlockMayBeLifted(const blockController& block) const = 0;
  virtual void BlockLifted(blockController& block) = 0;
  virtual bool BlockMayBeDragged(const blockController& block) const = 0;
  // Let go clear of everything: whether the pull counts (a game in play), then the pull.
  virtual bool BlockPullCounts() const = 0;
  virtual void BlockPulledOut(blockController& block) = 0;
  virtual void BlockLetGo(blockController& block) = 0;
  // The pulled block has faded out and may go.
  virtual void BlockFadedOut(blockController& block) = 0;
  virtual void BlockGone(blockController& block) = 0;
  // A block in the tower reached the ground.
  virtual void BlockReachedGround() = 0;
  // Game seconds per real second.
  virtual float GameSpeed() const = 0;

 protected:
  ~blockListener() = default;
};
