// The rounds of a fight while its run waits at FIGHTSTART: the fighters entering, each one's
// turn by Ini, the member's menu, the pause after a turn, and the end.
#pragma once
#include <cstdint>
#include <string>

#include "play/FightMenu.h"
#include "play/FightTurns.h"
#include "play/InputEvent.h"
#include "play/Scene.h"

struct Game;

// What the fight asks the game loop to do.
struct FightOrder {
  enum class Kind {
    None,
    Turn,  // run Script as the fighter's turn on the fight's run ("": the turn is waited)
    End,   // the fight is over: the script that ran FIGHTSTART goes on
  };
  Kind What = Kind::None;
  std::string Script;
};

class FightController {
 public:
  // The fight's run reached its FIGHTSTART: the fighters enter.
  void Begin();
  // The fight is over or its run stopped.
  void Stop();
  bool Active() const { return active_; }

  // A step of game time at step; busy tells whether movement orders or the effects of the last
  // turn still run.
  FightOrder Step(Game& g, int64_t step, bool busy);
  // The member's menu, while it is open.
  FightOrder Key(PlayKey key, const Game& g);
  FightOrder Choose(int n, const Game& g);
  int Entries() const;
  bool MenuOpen() const { return active_ && phase_ == Phase::Menu; }

  // The turn's script runs on the fight's run; it ended (or could not run).
  void TurnRunning() { phase_ = Phase::TurnScript; }
  void TurnEnded(Game& g, int64_t step);

  // The member's menu, and the round, the turn and the party's state.
  void Fill(SceneDialog& d, const Game& g) const;
  void FillStatus(SceneFight& f, const Game& g) const;

  // The fighter whose turn it is steps half a cell towards the other side as its turn begins and
  // back once its action's effects are over; the next turn waits until it stands back.
  Fighter Acting() const { return active_ ? turn_ : Fighter{}; }
  // How far the acting fighter stands forward at step: 0 back, 1 forward.
  float Forward(int64_t step) const;
  // The step at which it stands forward: a blow it strikes lands then.
  int64_t ForwardDone() const;

 private:
  enum class Phase { Entering, Turn, Menu, TurnScript, Pause };
  FightOrder NextTurn(Game& g, int64_t step);
  FightOrder Act(const FightAction& a);

  bool active_ = false;
  Phase phase_ = Phase::Entering;
  int round_ = 0;
  Fighter turn_;
  int64_t pauseEnd_ = 0;
  int64_t forwardFrom_ = 0;  // the step the acting fighter began to step forward
  int64_t backFrom_ = -1;    // the step it begins to step back; -1 before that is known
  FightMenu menu_;
};
