// A fight's rounds and turns as game time goes on.
#include "play/FightController.h"

#include <algorithm>

#include "script/FightRules.h"
#include "script/Game.h"

namespace {
constexpr int64_t kTurnPause = 30;  // steps after a fighter's turn
// Steps for the half cell forward, and as many back: a little faster than walking.
constexpr int64_t kStepSteps = 12;
}  // namespace

// No turn is handed out here: the first comes from a Step that finds nothing busy.
void FightController::Begin() {
  active_ = true;
  phase_ = Phase::Entering;
  round_ = 1;
  turn_ = {};
}

void FightController::Stop() {
  active_ = false;
  turn_ = {};
}

FightOrder FightController::Step(Game& g, int64_t step, bool busy) {
  if (!active_) return {};
  switch (phase_) {
    case Phase::Entering:
      if (busy) return {};
      phase_ = Phase::Turn;
      return NextTurn(g, step);
    case Phase::Turn: return NextTurn(g, step);
    case Phase::Pause:
      // The next turn waits for the last one's effects (flying sprites, fresh numbers), and for
      // the fighter to step back once they are over.
      if (backFrom_ < 0) {
        if (busy) return {};
        // Set once a turn, and never before the step forward is complete. A turn begun at step
        // 100, ended at 104 and no longer busy at 105 steps back from 112 to 124, while the pause
        // lasts until 134, so the next turn starts at 134 at the earliest.
        backFrom_ = std::max(step, ForwardDone());
      }
      if (step < pauseEnd_ || step < backFrom_ + kStepSteps || busy) return {};
      phase_ = Phase::Turn;
      return NextTurn(g, step);
    // Menu and TurnScript do not advance with time; the caller moves them on through TurnRunning
    // or TurnEnded.
    default: return {};
  }
}

FightOrder FightController::NextTurn(Game& g, int64_t step) {
  if (FightDecided(g)) return {FightOrder::Kind::End, ""};
  turn_ = NextFighter(g);
  forwardFrom_ = step;
  backFrom_ = -1;
  // Index 0 means that the round is over. A FightRounds of 0 sets no limit; with 3, the fight ends
  // after round 3.
  if (turn_.Index == 0) {
    if (g.FightRounds > 0 && round_ >= g.FightRounds) return {FightOrder::Kind::End, ""};
    ++round_;
    ClearActed(g);
    ArrangeFighters(g);
    // The new round's first turn again waits until nothing is busy.
    phase_ = Phase::Entering;
    return {};
  }
  g.UserIndex = static_cast<Integer>(turn_.Index);
  g.UserIsParty = turn_.Party;
  if (turn_.Party) {
    phase_ = Phase::Menu;
    menu_.Open(turn_.Index);
    return {};
  }
  // phase_ is still Turn here, so TurnRunning or TurnEnded must be called before the next Step, or
  // that would pick a fighter again.
  return {FightOrder::Kind::Turn, AttackScript(g, turn_)};
}

// The menu phase stays as it is, so the menu counts as open until the caller reports the turn
// running or ended.
FightOrder FightController::Act(const FightAction& a) {
  if (a.What == FightAction::Kind::None) return {};
  return {FightOrder::Kind::Turn, a.Script};
}

FightOrder FightController::Key(PlayKey key, const Game& g) {
  return MenuOpen() ? Act(menu_.Key(key, g)) : FightOrder{};
}

FightOrder FightController::Choose(int n, const Game& g) {
  return MenuOpen() ? Act(menu_.Choose(n, g)) : FightOrder{};
}

int FightController::Entries() const { return MenuOpen() ? menu_.Entries() : 0; }

// turn_ is kept through the pause, so that Forward can still bring this fighter back.
void FightController::TurnEnded(Game& g, int64_t step) {
  MarkActed(g, turn_);
  phase_ = Phase::Pause;
  pauseEnd_ = step + kTurnPause;
}

float FightController::Forward(int64_t step) const {
  if (Acting().Index == 0) return 0;
  const auto part = [step](int64_t from) {
    return std::clamp(static_cast<float>(step - from) / kStepSteps, 0.0f, 1.0f);
  };
  // backFrom_ may lie ahead of step; until it is reached the fighter is still placed by its way
  // forward. With backFrom_ 112, step 118 gives 0.5.
  if (backFrom_ >= 0 && step >= backFrom_) return 1 - part(backFrom_);
  return part(forwardFrom_);
}

int64_t FightController::ForwardDone() const { return forwardFrom_ + kStepSteps; }

void FightController::Fill(SceneDialog& d, const Game& g) const {
  if (MenuOpen() && turn_.Party) menu_.Fill(d, g);
}

void FightController::FillStatus(SceneFight& f, const Game& g) const {
  f.Mode = g.FightMode;
  f.Running = g.FightRunning;
  // round_ keeps its last value after Stop, hence the test.
  f.Round = active_ ? round_ : 0;
  f.Rounds = g.FightRounds;
  f.Turn = active_ ? turn_.Index : 0;
  f.TurnIsParty = turn_.Party;
  if (!g.FightMode) return;
  for (int i = 1; i <= g.PartyCount(); ++i) {
    const Character& c = g.Party[i].Char;
    f.Party.push_back({g.Party[i].Name, c.HP, c.MaxHP, c.MP, c.MaxMP, IsFighterAlive(g, true, i)});
  }
}
