// Dialogue and list commands: MSG, INPUTTEXT, ADDLISTITEM, SHOWLIST.
#include <string>

#include "gamedata/Text.h"
#include "script/CommandSupport.h"
#include "script/Commands.h"
#include "script/Expression.h"
#include "script/Game.h"
#include "script/ScreenOps.h"

namespace {
// Handles the script lines that talk to the player: a message, a text prompt, and a list that is
// filled entry by entry and then shown. When describing, a handler says a German sentence and
// returns NextLine. When executing, the message, prompt and list display go to the game's Screen
// and return 0, while adding an entry returns NextLine. Entries gather in the game's UserList
// across lines, so they must be added before the list is shown; nothing here empties it.
std::string EvalText(Game& g, std::string_view text) {
  int kind = KindText;
  return EvalExpression(g, text, kind).AsText();
}
Integer EvalInteger(Game& g, std::string_view text) {
  int kind = KindNumber;
  return EvalExpression(g, text, kind).AsInteger();
}
}  // namespace

int CmdMsg(RunContext& c) {
  if (c.Count() < 1) return cmd::TooFewParams;
  // Evaluated in both modes: the sentence shows the message as the player would see it.
  const std::string text = EvalText(c.g, c.P(1));
  if (c.Describe) {
    c.Say("Nachricht '" + text + "' wird angezeigt.");
    return NextLine;
  }
  c.g.Screen->ShowMessage(text, 8);
  return 0;
}

int CmdInputText(RunContext& c) {
  if (c.Describe) {
    const std::string tail = " eingeblendet, wo der Spieler was reinschreiben darf.";
    switch (c.Count()) {
      case 0:
        c.Say("Es wird ein Dialogfenster" + tail);
        break;
      case 1:
        // The literal is split because a hex escape takes in every hex digit after it, and the b
        // and e of the next word are such digits.
        c.Say("Es wird ein Dialogfenster mit der \xDC" "berschrift " + c.Written(1) + tail);
        break;
      case 2:
        c.Say("Es wird ein Dialogfenster mit der \xDC" "berschrift " + c.Written(1) + tail +
              " Im dem Fenster wird " + c.Written(2) + " als default wert schon vorgegeben sein.");
        break;
      default:
        break;  // more than two parameters: no sentence
    }
    return NextLine;
  }
  // Missing parameters become empty texts, and those after the second are ignored.
  const std::string title = c.Count() >= 1 ? EvalText(c.g, c.P(1)) : std::string();
  const std::string defaultText = c.Count() >= 2 ? EvalText(c.g, c.P(2)) : std::string();
  c.g.Screen->ShowTextInput(title, defaultText);
  return 0;
}

int CmdAddListItem(RunContext& c) {
  if (c.Count() < 2) return cmd::TooFewParams;
  if (c.Describe) {
    const std::string value = " hinzugef\xFCgt. Es erh\xE4llt den Wert " + c.Written(2) + ".";
    if (c.Count() == 2)
      c.Say("Der UserListe wird das Objekt " + c.Written(1) + value);
    else
      c.Say("Der UserListe wird das Objekt " + c.Written(1) + " mit dem doodad " + c.Written(3) + value);
    return NextLine;
  }
  // Refused before any parameter is evaluated; a describing run does not test for this.
  if (c.g.UserListCount() >= MaxListEntries) return ListFull;
  UserListEntry entry;
  entry.Value = EvalInteger(c.g, c.P(2));
  entry.Text = EvalText(c.g, c.P(1));
  entry.Doodad = c.Count() >= 3 ? EvalInteger(c.g, c.P(3)) : Integer{0};
  c.g.UserList.Add(std::move(entry));
  return NextLine;
}

int CmdShowList(RunContext& c) {
  bool noEsc = false;
  if (c.Count() >= 1) {
    // Checked in both modes, so a wrong word is reported even when the line is only described.
    if (UpperCase(TrimSpaces(c.P(1))) != "NOESC") return cmd::UnknownWord;
    noEsc = true;
  }
  if (c.Describe) {
    c.Say(noEsc ? "Die Userlist wird gezeigt, der ESC Knopf wird DEaktiviert."
                : "Die Userlist wird gezeigt, der ESC Knopf wird aktiviert.");
    return NextLine;
  }
  // Set before the switch, so the list screen already finds the right ESC setting.
  c.g.UserListEscAllowed = !noEsc;
  c.g.Screen->SwitchScreen(20, true);
  return 0;
}

std::span<const CommandEntry> DialogueCommands() {
  static constexpr CommandEntry kTable[] = {
      {"MSG", CmdMsg},
      {"INPUTTEXT", CmdInputText},
      {"ADDLISTITEM", CmdAddListItem},
      {"SHOWLIST", CmdShowList},
  };
  return kTable;
}
