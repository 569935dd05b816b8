// The browser's game loop around a PlaySession.
#include "web/WebEngine.h"

#include <algorithm>
#include <optional>

#include "gamedata/Encoding.h"
#include "gamedata/GameFolder.h"
#include "play/HeadlessPlay.h"
#include "play/InputScript.h"
#include "play/JsonWriter.h"
#include "play/PlayReport.h"
#include "play/PlaySession.h"
#include "web/WebKeys.h"

namespace {

// Files a game wrote itself are read from its saves first, as every read of the game.
std::optional<std::filesystem::path> SoundFile(const std::filesystem::path& saves, const std::filesystem::path& game,
                                               const std::string& name) {
  std::optional<std::filesystem::path> path = ResolveExisting(saves, name);
  return path ? path : ResolveExisting(game, name);
}

}  // namespace

WebEngine::WebEngine() = default;
WebEngine::~WebEngine() = default;

// Replaces any earlier session. The folders are stored first because the sound callbacks read them
// from the members. The callbacks are set before the session starts, so what it plays or logs
// while starting already gets through. On failure no session is left, and the other methods treat
// a null session_ as nothing running.
bool WebEngine::Start(const std::filesystem::path& gameFolder, const std::filesystem::path& saveFolder,
                      uint32_t seed, bool startMenu, std::string& error) {
  gameFolder_ = gameFolder;
  saveFolder_ = saveFolder;
  PlayOptions opt;
  opt.GameFolder = gameFolder;
  opt.Overlay = saveFolder;
  opt.Seed = seed;
  opt.StartMenu = startMenu;
  session_ = std::make_unique<PlaySession>(opt);
  session_->PlaySound = [this](const std::string& f) {
    if (!Sound) return;
    if (const auto path = SoundFile(saveFolder_, gameFolder_, f)) Sound(path->string(), false);
    else if (DebugLine) DebugLine("Sound nicht gefunden: " + f);
  };
  session_->PlayMusic = [this](const std::string& f) {
    if (!Sound) return;
    // An empty name is passed on as an empty path with the music flag set; a file not found ends
    // in the same call after its debug line.
    if (f.empty()) return Sound("", true);
    if (const auto path = SoundFile(saveFolder_, gameFolder_, f)) {
      Sound(path->string(), true);
    } else {
      if (DebugLine) DebugLine("Musik nicht gefunden: " + f);
      Sound("", true);
    }
  };
  session_->DebugLine = [this](const std::string& l) {
    if (DebugLine) DebugLine(l);
  };
  if (!session_->Start(error)) {
    session_.reset();
    return false;
  }
  // Keys, text and the error count belong to the previous session and must not carry over.
  held_.clear();
  editing_ = false;
  errorsReported_ = 0;
  Draw(false);
  return true;
}

bool WebEngine::Quit() const { return session_ && session_->Quit(); }

void WebEngine::Frame(double elapsedMs) {
  if (!session_) return;
  // Milliseconds become nanoseconds: 16.5 goes in as 16500000, and a negative time counts as 0.
  // Quit is asked before each step, so a game that ends in the middle of a batch is not stepped
  // further.
  const int due = clock_.Due(static_cast<int64_t>(std::max(0.0, elapsedMs) * 1e6));
  for (int i = 0; i < due && !session_->Quit(); ++i) session_->Step();
  Draw(false);
}

void WebEngine::Key(const std::string& code, const std::string& text, bool down, bool repeat) {
  if (!session_) return;
  // The text input takes letters (W A S D among them), Backspace and Enter.
  if (down && session_->TextInputOpen()) {
    // The first key copies the dialog's text; later keys change that copy and send it whole.
    if (!editing_) {
      editing_ = true;
      edit_ = session_->CurrentScene().Dialog.Edit;
    }
    if (code == "Enter" || code == "NumpadEnter") {
      editing_ = false;
      session_->Input({InputEvent::Kind::Type, PlayKey::None, edit_, 0});
    } else if (code == "Backspace") {
      // Windows-1252 has one byte per character, so dropping a byte drops exactly one character.
      if (!edit_.empty()) edit_.pop_back();
      session_->EditText(edit_);
    } else if (const std::optional<std::string> typed = Utf8ToCp1252(text);
               typed && typed->size() == 1 && static_cast<unsigned char>((*typed)[0]) >= 0x20 &&
               edit_.size() < 255) {
      // A text such as "Shift" is five bytes and does not get here, while an umlaut, two bytes in
      // UTF-8, has become one.
      edit_ += *typed;
      session_->EditText(edit_);
    }
    Draw(false);
    return;
  }
  // Repeats count while typing, but a held game key is pressed once.
  if (repeat) return;
  const PlayKey k = PlayKeyFromDomCode(code);
  if (k == PlayKey::None) return;
  if (down) {
    // A message still appearing letter by letter shows at once on the first key.
    if ((k == PlayKey::Enter || k == PlayKey::Space) && !screen_.PageComplete()) {
      // This press is used up: the key does not enter held_, so its release is ignored below.
      screen_.CompletePage();
      Draw(false);
      return;
    }
    // Kept free of duplicates, so one erase on release is enough.
    if (std::find(held_.begin(), held_.end(), k) == held_.end()) held_.push_back(k);
    session_->Press(k);
  } else {
    auto it = std::find(held_.begin(), held_.end(), k);
    if (it == held_.end()) return;
    held_.erase(it);
    session_->Release(k);
  }
  Draw(false);
}

void WebEngine::ReleaseAll() {
  if (!session_) return;
  for (PlayKey k : held_) session_->Release(k);
  held_.clear();
}

// Returns the report, or an object with the single key "error". The input is parsed before the
// held keys are released, so a text that does not parse leaves the game untouched.
std::string WebEngine::Play(const std::string& inputUtf8, int64_t steps, bool untilIdle) {
  auto failure = [](const std::string& why) {
    Json j;
    j.BeginObject().Key("error").Value(why).EndObject();
    return j.Text();
  };
  if (!session_) return failure("Das Spiel l\xE4uft nicht.");  // game text, as the JSON writer takes it
  std::string text = inputUtf8;
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  const std::optional<std::string> cp = Utf8ToCp1252(text);
  InputScript input;
  std::string error;
  if (!input.Parse(cp ? *cp : text, error)) return failure(error);
  ReleaseAll();
  HeadlessPlay player(*session_, input);
  // The limit counts the steps already taken: at step 500, a request for 200 ends at 700.
  HeadlessLimits limits;
  // As `zarvenia-tool play` bounds it: ten minutes, or longer when the input is longer.
  limits.MaxSteps = session_->StepCount() + (steps > 0 ? steps : std::max<int64_t>(limits.MaxSteps, input.EndStep()));
  limits.UntilIdle = untilIdle;
  player.Run(limits);
  // Drawn before the error is looked at, so the screen shows the last state even after a failed
  // run.
  Draw(true);
  if (!player.Error().empty()) return failure(player.Error());
  return PlayReportJson(*session_);
}

std::string WebEngine::World() { return session_ ? PlayReportJson(*session_) : "{}"; }

bool WebEngine::SaveSlot(int slot) { return session_ && session_->SaveSlot(slot, false); }

bool WebEngine::LoadSlot(int slot) {
  if (!session_ || !session_->LoadSlot(slot)) return false;
  Draw(false);
  return true;
}

void WebEngine::ReportErrors() {
  // A run's error is shown by the page beside the game, as the play window's debug pane lists it.
  const auto& runs = session_->Runs();
  // Counts from the start of the list each time: with 2 reported and 3 found, just the third is
  // sent.
  size_t errors = 0;
  for (const RunRecord& r : runs) {
    if (!r.Error) continue;
    if (++errors > errorsReported_ && DebugLine) DebugLine(r.Message);
  }
  errorsReported_ = errors;
}

// Needs a session; the callers check for one.
void WebEngine::Draw(bool fresh) {
  ReportErrors();
  if (fresh)
    screen_.DrawShot(session_->CurrentScene());
  else
    screen_.Draw(session_->CurrentScene());
}
