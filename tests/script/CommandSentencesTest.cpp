// The describing sentences of the world, fight and effect commands, run through RunScript as the
// test run does: every line's sentence exactly, and the codes of the lines that fail.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/Game.h"
#include "script/Interpreter.h"
#include "script/ScreenOps.h"

namespace {

struct Described {
  int code = -1;
  std::vector<std::string> lines;
};

// The body is wrapped in BEGIN and END, so a complete description has the start line first and the
// end line last, with the body's sentences between them. The level, text and started flag are set
// up as for a real run, because RunScript works on slot 1.
Described DescribeScript(Game& g, const std::string& body) {
  Described d;
  g.AddItem = [&d](const std::string& s) { d.lines.push_back(s); };
  std::string text = "BEGIN\r\n" + body + "\r\nEND\r\n";
  g.ScriptLevel = 1;
  g.ScriptTexts.Clear();
  g.ScriptTexts.Add(text);
  g.ScriptStarted.Clear();
  g.ScriptStarted.Add(false);
  // -1 asks RunScript to describe; 0 would execute.
  d.code = RunScript(g, text, -1);
  return d;
}

struct Row {
  const char* line;
  const char* sentence;
};

// Sentences are compared byte for byte, spelling and spacing included, so a change of wording must
// be made both in the handler and here. Umlauts are single bytes written as hex escapes. Where a
// hex digit follows, the literal is split, as in the PLAYAMBIENT row: otherwise the c of "ck"
// would be read as part of the escape. Several commands appear with and without their optional
// part, since that part selects another sentence.
const Row kRows[] = {
    // World and party
    {"LOADMAP welt.map", "Map welt.map wird ohne die Tile- und Doodadmap geladen."},
    {"loadmap \"welt.map\" \\ alles", "Map \"welt.map\" wird inklusive Tile- und Doodadmap geladen."},
    {"LOADEVENTS welt.evn", "Eventmap welt.evn wird ohne die Map geladen."},
    {"LOADEVENTS [a]\\ALLES", "Eventmap [a] wird inklusive Map geladen."},
    {"LOADTILES gras.tle", "Tilemap gras.tle wird geladen."},
    {"LOADDOODADS baum.doo\\CHARCTER", "Doodadmap baum.doo wird geladen."},
    {"LOADDOODADS", "Doodadmap  wird geladen."},
    {"ADDCHARACTER 3", "Charakter mit der Nummer 3 wird der Party hinzugef\xFCgt."},
    {"ADDNPC [charbyname(\"Ulf\")]",
     "Charakter mit der nummer [charbyname(\"Ulf\")] wird als NPC erstellt."},
    {"KILLNPC 2", "NPC mit der nummer 2 wird entfernt."},
    {"KILLNPC", "Alle NPC's werden entfernt"},
    {"SETPOS 4\\ 5", "Spieler wird auf die Position (4/5) bewegt."},
    {"SETDIRECTION [left]", "Spieler wird in Richtung [left]umgedreht.."},
    {"SETACTOR 1+1\\3\\4\\2\\jump",
     "Dem NPC 2 wird der befehl gegeben, sich in richtung 3 , 4 felder weit mit der "
     "Geschwindigkeit 2 zu bewegen. Dabei soll die aktion 'jump' ausgef\xFChrt werden."},
    {"SETACTOR 0\\[up]\\1\\0.5\\walk",
     "Dem Speieler wird der befehl gegeben, sich in richtung [up] , 1 felder weit mit der "
     "Geschwindigkeit 0.5 zu bewegen. Dabei soll die aktion 'walk' ausgef\xFChrt werden."},
    {"SAVING on", "Abspeichern wird erlaubt."},
    {"SAVING OFF", "Abspeichern wird verboten."},
    {"RUNSCRIPT \"intro.skr\"", "Script \"intro.skr\" wird ausgef\xFChrt."},
    // Fights
    {"FIGHTINIT arena.map", "Kampf wird auf der Karte arena.map initialisiert."},
    {"ADDENEMY 2", "Charakter 2 tritt im Kampf gegen den Spieler ein."},
    {"FIGHTSTART 3", "Der Kampf geht f\xFCr 3 runden los."},
    {"FIGHTSTART", "Der Kampf geht los."},
    {"FIGHTEND", "Der Kampf wird beendet."},
    {"SELECTTARGET foe", "Das Men\xFC zum aussuchen des Zieles zeigen (nur Feinde)."},
    {"SELECTTARGET FRIEND", "Das Men\xFC zum aussuchen des Zieles zeigen (nur Freunde)."},
    {"SELECTUSER",
     "Spieler mu\xDF sagen welche charakter den Gegenstand benutzen soll (Im kampf nicht, da ist "
     "es stets der, der dran ist)."},
    {"DAMAGE TARGET\\1\\6", "Das Ziel verliert zwischen 1 und 6 Lebenspunkten."},
    {"DAMAGE user\\1\\6\\POPUP",
     "Der, der den Gegenstand benutzt verliert zwischen 1 und 6 Lebenspunkten.(Der Pnkteverlust "
     "wird grafisch dargestellt)"},
    {"DAMAGE PARTY\\2\\1\\6", "Das Party Mitglied nr. 2 verliert zwischen 1 und 6 Lebenspunkten."},
    {"DAMAGE ENEMY\\1\\3\\4\\irgendwas",
     "Der Gegner nr. 1 verliert zwischen 3 und 4 Lebenspunkten.(Der Pnkteverlust wird grafisch "
     "dargestellt)"},
    {"DAMAGE ALLFOE\\1\\2", "Jeder Gegner verliert zwischen 1 und 2 Lebenspunkten."},
    {"DAMAGE ALLFRIEND\\0-5\\0-1", "Jeder Verb\xFCndete verliert zwischen 0-5 und 0-1 Lebenspunkten."},
    {"AWARD TARGET\\10\\20", "Das Ziel bekommt zwischen 10 und 20 Erfahrungspunkten."},
    {"AWARD USER\\1\\2\\MSG",
     "Der, der den Gegenstand benutzt bekommt zwischen 1 und 2 Erfahrungspunkten.(Eine "
     "entsprechende Mitteilung wird angezeigt)"},
    {"AWARD PARTY\\1\\5\\10", "Das Party Mitglied nr. 1 bekommt zwischen 5 und 10 Erfahrungspunkten."},
    {"AWARD all\\5\\10", "Jedes Party Mitglied bekommt zwischen 5 und 10 Erfahrungspunkten."},
    // Effects and sound
    {"PLAYAMBIENT \"wald.mid\"", "Musikst\xFC" "ck \"wald.mid\" wird im Hintergrund abgespielt."},
    {"PLAYSOUND hit.wav", "Soundeffekt hit.wav wird im Hintergrund abgespielt."},
    {"SFX ZOOM\\500", "Der Spezialeffekt ZOOM wird f\xFCr 500 milisekunden gezeigt."},
    {"SHOWMOVIE 2000", "Die Zwischensequenz wird f\xFCr 2000 Milliselkunden gestartet."},
    {"SHOWMOVIE", "Die Zwischensequenz wird gestartet."},
    {"ADDVOODOO 5\\5\\2\\5\\800\\3",
     "Es wird ein VooDoo des Doodads 3 an den Koordinaten 5 / 5 erzueugt, welches zu den "
     "Koordianten 2 / 5 in 800 milisekunden flieght."},
};

// Each row gets a new game and recorder, so no command can lean on an earlier one. The three
// expected lines show that a command adds exactly one sentence, and the empty recorder that
// describing does not reach the screen.
TEST(CommandSentences, EveryCommandDescribesItself) {
  for (const Row& r : kRows) {
    Game g;
    RecordingScreenOps screen;
    g.Screen = &screen;
    Described d = DescribeScript(g, r.line);
    EXPECT_EQ(d.code, 0) << r.line;
    EXPECT_EQ(d.lines, (std::vector<std::string>{"Scriptanfang gefunden", r.sentence,
                                                 "Script wird beendet."}))
        << r.line;
    EXPECT_TRUE(screen.Calls.empty()) << r.line;
  }
}

// GAMEOVER cuts the description short with code 0: it adds no sentence of its own, SAVING ON is
// not described, and the closing line is missing as well.
TEST(CommandSentences, GameOverEndsTheDescriptionSilently) {
  Game g;
  Described d = DescribeScript(g, "GAMEOVER\r\nSAVING ON");
  EXPECT_EQ(d.code, 0);
  EXPECT_EQ(d.lines, std::vector<std::string>{"Scriptanfang gefunden"});
}

TEST(CommandSentences, FailingLinesStopTheDescription) {
  struct Case { const char* line; int code; };
  // 15 stands for a wrong number of parts, 13 for a word the command does not accept. The count
  // comes first, so DAMAGE A\B gives 15 although A is no known target, while FOO with two figures
  // gives 13. PARTY needs a member number before its two figures, so PARTY\1\2 is one part short.
  // AWARD refuses ENEMY, which DAMAGE accepts.
  const Case cases[] = {
      {"LOADMAP a.map\\alle", 13},       {"LOADEVENTS a.evn\\x", 13},
      {"ADDCHARACTER", 15},
      {"ADDNPC", 15},                    {"SETPOS 1", 15},
      {"SETDIRECTION", 15},              {"SETDIRECTION 1\\2", 15},
      {"SETACTOR 1\\2\\3\\4", 15},       {"SAVING", 15},
      {"SAVING JA", 13},                 {"FIGHTINIT", 15},
      {"ADDENEMY", 15},                  {"SELECTTARGET", 15},
      {"SELECTTARGET BOTH", 13},         {"DAMAGE A\\B", 15},
      {"DAMAGE FOO\\1\\2", 13},          {"DAMAGE PARTY\\1\\2", 15},
      {"AWARD ENEMY\\1\\2", 13},         {"AWARD PARTY\\1\\2", 15},
      {"PLAYAMBIENT", 15},               {"PLAYSOUND a\\b", 15},
      {"SFX ZOOMIN", 15},                {"ADDVOODOO 1\\2\\3\\4\\5", 15},
  };
  for (const Case& c : cases) {
    Game g;
    Described d = DescribeScript(g, c.line);
    EXPECT_EQ(d.code, c.code) << c.line;
    // Only the start line is left: the failing command gives no sentence and the run stops before
    // END.
    EXPECT_EQ(d.lines, std::vector<std::string>{"Scriptanfang gefunden"}) << c.line;
  }
}

// The actor is worked out because the sentence depends on it: 0 selects the player's wording and
// other results name an NPC, here 2*3+1 = 7. Direction, distance and speed are printed as written,
// as [up] and 0.5 in the table show.
TEST(CommandSentences, DescribingEvaluatesOnlyTheActorsFigure) {
  Game g;
  Described d = DescribeScript(g, "SETACTOR 2*3+1\\1\\1\\1\\walk");
  // The size is asserted first because the next line reads the second entry, which a failed run
  // would not have.
  ASSERT_EQ(d.lines.size(), 3u);
  EXPECT_EQ(d.lines[1].substr(0, 11), "Dem NPC 7 w");
}

// Unlike the failing lines above, this one leaves its sentence behind before returning 13. The
// word accepted in the table is CHARCTER, so CHARACTER is refused. Testing the word first would
// drop the second line expected here.
TEST(CommandSentences, LoadDoodadsDescribesBeforeItTestsTheKind) {
  Game g;
  Described d = DescribeScript(g, "LOADDOODADS a.doo\\CHARACTER");
  EXPECT_EQ(d.code, 13);
  EXPECT_EQ(d.lines, (std::vector<std::string>{"Scriptanfang gefunden", "Doodadmap a.doo wird geladen."}));
}

}  // namespace
