// A recorded input file: events stamped with the 10 ms step they belong to.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "play/InputEvent.h"
#include "play/PlayStart.h"

// The lines of an input file, one event a line ("#" starts a comment, blank lines are allowed):
//   wait MS        MS milliseconds of game time pass (rounded up to whole 10 ms steps)
//   key KEY        KEY is pressed, and released one step later
//   hold KEY MS    KEY is held for MS milliseconds
//   type TEXT      TEXT for the open text input, then Enter
//   choose N       the N-th entry of the open list or choice
//   press KEY      KEY goes down (and stays down until "release KEY"): what a recording writes,
//   release KEY    so that keys held across each other play back exactly
//   here "MAP" "EVN" X Y   the play starts as "Hier spielen" does, once "autoexec.skr" is over;
//   fight "MAP" N ...      or as "Kampf testen";
//   startmenu              or with the start menu; each comes before every other line
// Lines end in LF, CR LF or CR alone. Milliseconds go up to MaxMs.
// "type" and "choose" wait for their dialog: they hold back the rest of the input until a
// text input, or a list or choice, is open. Keys arrive at their step whatever is shown.
class InputScript {
 public:
  struct Timed {
    int64_t Step = 0;         // at or after this step
    InputEvent Event;
    bool WaitsForDialog = false;
    int Line = 0;             // line of the file, for messages
  };

  static constexpr long long MaxMs = 100000000;

  // Parses the text; false with error set to "line N: ..." on the first bad line (the events
  // parsed so far are kept).
  bool Parse(std::string_view text, std::string& error);
  // How the play starts ("here", "fight", "startmenu"); Kind::Game without such a line.
  const PlayStart& Start() const { return start_; }
  // The line of the input that is still to be played when step steps (counted as the events
  // are) have passed: the first event due after it, or the wait that runs past it; 0 when
  // the input is spent by then.
  int LineAfter(int64_t step) const;

  const std::vector<Timed>& Events() const { return events_; }
  // The step after the last event and wait: when the input is spent if nothing waits.
  int64_t EndStep() const { return end_; }

 private:
  std::vector<Timed> events_;
  int64_t end_ = 0;
  PlayStart start_;
  struct Wait {
    int64_t End = 0;
    int Line = 0;
  };
  std::vector<Wait> waits_;
};
