// Plays a session with recorded input and no window, step by step.
#pragma once
#include <cstdint>
#include <string>

#include "play/InputScript.h"
#include "play/PlayStart.h"

class PlaySession;

struct HeadlessLimits {
  int64_t MaxSteps = 60000;  // ten minutes of game time
  // End as soon as no run is active, no figure moves and the input is spent.
  bool UntilIdle = false;
};

class HeadlessPlay {
 public:
  // The input's steps count from the session's step now; the play starts as the input says
  // ("here", "fight") once "autoexec.skr" is over.
  HeadlessPlay(PlaySession& session, const InputScript& input);
  // Plays until the limits say stop or the player quits; returns the steps played.
  int64_t Run(const HeadlessLimits& limits);
  // Feeds the events due at the session's step (the window's timer does the same with keys).
  void FeedDue();
  // Every event has been fed and its waits have passed.
  bool Spent() const;
  // "line N: ..." for an event the play cannot take: a "choose" beyond the entries of the open
  // dialog or on one that cannot be chosen, a "type" or "choose" behind a dialog that waits
  // for a key or for the other kind of answer, or one waiting while nothing goes on that could
  // open its dialog. The play stops there. Empty while the input fits.
  const std::string& Error() const { return error_; }
  // The first line of the input not yet played (an event not fed, or a wait not over); 0 when
  // the input is spent.
  int LeftOverLine() const;
  // A note when the start the input asks for could not be made (a map that does not load).
  const std::string& StartNote() const { return startNote_; }

 private:
  PlaySession& session_;
  const InputScript& input_;
  int64_t base_ = 0;
  size_t next_ = 0;
  // Steps the events have been held back by "type" and "choose" waiting for their dialog.
  int64_t delay_ = 0;
  std::string error_;
  PendingStart start_;
  std::string startNote_;
};
