// The world after a play as JSON: exec's world plus what the screen shows, the runs and the
// steps, as `zarvenia-tool play` prints it and the web engine's test hook returns it.
#include "play/PlayReport.h"

#include "gamedata/AssetFiles.h"
#include "play/JsonWriter.h"
#include "play/PlaySession.h"
#include "play/WorldJson.h"
#include "script/Game.h"
#include "script/WaitKind.h"

namespace {

// Turns a play session into one JSON object. PlayReportJson writes the world first, as a
// comparison of the current game with a second Game that holds the map as loaded from its file.
// WriteScreen and WriteRuns then add their keys to the same open object through the shared writer,
// so each must close what it opens. The step count comes last.
void WriteScreen(Json& j, const Scene& s) {
  j.Key("Screen").BeginObject();
  const SceneDialog& d = s.Dialog;
  j.Key("Dialog").Value(WaitKindName(d.Kind));
  j.Key("Title").Value(d.Title);
  j.Key("Lines").BeginArray();
  for (const std::string& l : d.Lines) j.Value(l);
  j.EndArray();
  j.Key("Page").Value(d.Page).Key("PageCount").Value(d.PageCount);
  j.Key("Edit").Value(d.Edit);
  j.Key("Entries").BeginArray();
  for (const SceneEntry& e : d.Entries) {
    j.BeginObject();
    j.Key("Text").Value(e.Text).Key("Picture").Value(e.Picture).Key("Detail").Value(e.Detail);
    j.Key("Enabled").Bool(e.Enabled);
    j.EndObject();
  }
  j.EndArray();
  j.Key("Choice").Value(d.Choice);
  j.Key("Fight").BeginObject();
  j.Key("Mode").Bool(s.Fight.Mode).Key("Running").Bool(s.Fight.Running);
  j.Key("Round").Value(s.Fight.Round).Key("Rounds").Value(s.Fight.Rounds);
  j.Key("Turn").Value(s.Fight.Turn).Key("TurnIsParty").Bool(s.Fight.TurnIsParty);
  j.EndObject();
  j.Key("GameOver").Bool(s.GameOver);
  j.Key("Notice").Value(s.Notice);
  j.EndObject();
}

void WriteRuns(Json& j, const std::vector<RunRecord>& runs) {
  j.Key("Runs").BeginArray();
  for (const RunRecord& r : runs) {
    j.Break().BeginObject();
    j.Key("Script").Value(r.Script).Key("Trigger").Value(r.Trigger);
    // Steps are 10 ms of game time: a run from step 120 to 150 took 0.3 seconds.
    j.Key("Start").Value(static_cast<long long>(r.StartStep));
    j.Key("End").Value(static_cast<long long>(r.EndStep));
    // The order decides: a negative EndStep means the run is still going, and an error wins over
    // an abort when both flags are set.
    j.Key("Result").Value(r.EndStep < 0 ? "running" : r.Error ? "error" : r.Aborted ? "aborted"
                                                                                   : "ended");
    // These four keys are absent from runs without an error, so a reader has to check Result
    // first.
    if (r.Error) {
      j.Key("Code").Value(r.Code).Key("ErrorScript").Value(r.ErrorScript);
      j.Key("Line").Value(r.ErrorLine).Key("Message").Value(r.Message);
    }
    j.EndObject();
  }
  j.EndArray();
}

}  // namespace

std::string PlayReportJson(PlaySession& session) {
  const Game& g = session.World();
  // The map cells the play changed: against the map as its file holds it.
  Game before;
  before.GameRoot = g.GameRoot;
  if (!g.MapName.empty()) LoadMap(before, g.MapName, false);

  Json j;
  j.BeginObject();
  WriteWorldJson(j, before, g);
  // CurrentScene rebuilds the scene on each call, which is why the session is not const here.
  WriteScreen(j, session.CurrentScene());
  WriteRuns(j, session.Runs());
  j.Key("Steps").Value(static_cast<long long>(session.StepCount()));
  j.EndObject();
  return j.Text();
}
