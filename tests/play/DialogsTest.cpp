// Each dialog answered, and the value it leaves for the script.
#include <gtest/gtest.h>

#include "play/MessagePages.h"
#include "play/PlaySession.h"
#include "PlayFixture.h"

using namespace playtest;

namespace {

// Character numbers follow the order of adding, so ADDCHARACTER 2 in a script brings in Brunhild
// with her 15 life points.
std::unique_ptr<PlaySession> WithScript(FixtureGame& f, const std::vector<std::string>& lines) {
  f.AddCharacter("Alrik", 20);
  f.AddCharacter("Brunhild", 15);
  f.AddCharacter("Elwyn", 12);
  f.Autoexec(2, 2, lines);
  return f.Start();
}

}  // namespace

TEST(Dialogs, EachAnswerLeavesItsValue) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    const char* input;
    char var;
    double expected;
  };
  // Each entry has a text and the value that [listitemval] gives once it is chosen: "choose 2"
  // takes Fisch and leaves 22.
  const std::vector<std::string> list = {"ADDLISTITEM \"Brot\"\\11", "ADDLISTITEM \"Fisch\"\\22",
                                         "ADDLISTITEM \"Axt\"\\33\\2"};
  auto with = [](std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  // The first entry is selected when the list opens: two Downs reach the third (33), one Up wraps
  // round to the same entry, and a bare Enter gives 11. In the Esc case A is 5 beforehand, so a 0
  // can only come from the assignment after the list.
  const Case cases[] = {
      {"list: choose", with(list, {"SHOWLIST", "A [listitemval]"}), "choose 2", 'A', 22},
      {"list: arrows and Enter", with(list, {"SHOWLIST", "A [listitemval]"}),
       "key Down\nwait 20\nkey Down\nwait 20\nkey Enter", 'A', 33},
      {"list: arrows wrap around", with(list, {"SHOWLIST", "A [listitemval]"}),
       "key Up\nwait 20\nkey Enter", 'A', 33},
      {"list: Esc gives 0", with(list, {"A 5", "SHOWLIST", "A [listitemval]"}), "key Esc", 'A', 0},
      {"list: NOESC ignores Esc", with(list, {"SHOWLIST NOESC", "A [listitemval]"}),
       "key Esc\nwait 20\nkey Enter", 'A', 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FixtureGame f(5, 5);
    auto s = WithScript(f, c.lines);
    Play(*s, c.input);
    EXPECT_EQ(Var(*s, c.var), c.expected);
    EXPECT_FALSE(s->RunActive());
    // Must hold before Runs()[0] is read below, hence the assertion that ends the test.
    ASSERT_EQ(s->Runs().size(), 1u);
    EXPECT_FALSE(s->Runs()[0].Error) << s->Runs()[0].Message;
  }
}

TEST(Dialogs, ClosingAListEmptiesItSoTheNextShowsOnlyWhatWasAddedAfter) {
  const struct {
    const char* name;
    const char* close;
  } cases[] = {{"by a choice", "choose 1"}, {"by Esc", "key Esc"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FixtureGame f(5, 5);
    // A shop visited twice: its wares are added on each visit.
    auto s = WithScript(f, {"ADDLISTITEM \"Brot\"\\11", "ADDLISTITEM \"Fisch\"\\22", "SHOWLIST",
                            "ADDLISTITEM \"Brot\"\\11", "ADDLISTITEM \"Fisch\"\\22", "SHOWLIST",
                            "A [listitemval]"});
    // Closes the first list only; the wait lets the script add the wares again and open the
    // second.
    Play(*s, std::string(c.close) + "\nwait 20", 200, false);
    EXPECT_EQ(s->CurrentScene().Dialog.Kind, WaitKind::UserList);
    // Entries left over from the first list would make this four.
    EXPECT_EQ(s->CurrentScene().Dialog.Entries.size(), 2u);
    Play(*s, "choose 2");
    EXPECT_EQ(Var(*s, 'A'), 22);
    // The second closing empties the list in the world as well, not just the dialog on the screen.
    EXPECT_EQ(s->World().UserListCount(), 0);
    EXPECT_FALSE(s->RunActive());
  }
}

TEST(Dialogs, AQuestionRightBeforeAListStaysAboveItUntilTheChoice) {
  const std::vector<std::string> wares = {"ADDLISTITEM \"Brot\"\\11", "ADDLISTITEM \"Fisch\"\\22"};
  // Puts the wares and SHOWLIST behind the opening lines of a case; a is taken by value, so it can
  // be extended and returned.
  auto with = [&](std::vector<std::string> a) {
    a.insert(a.end(), wares.begin(), wares.end());
    a.push_back("SHOWLIST");
    return a;
  };
  const struct {
    const char* name;
    std::vector<std::string> lines;
    const char* answer;  // what answers the dialogs before the list
    std::vector<std::string> question;
  } cases[] = {
      {"a message, then the list", with({"MSG \"Was darf es sein?\""}), "key Enter",
       {"Was darf es sein?"}},
      {"the last of two messages", with({"MSG \"Guten Tag.\"", "MSG \"Was darf es sein?\""}),
       "key Enter\nwait 20\nkey Enter", {"Was darf es sein?"}},
      {"a text input between", with({"MSG \"Wie heisst du?\"", "INPUTTEXT \"Name\"\\\"Alrik\""}),
       "key Enter\nwait 20\ntype Alrik\nwait 20", {}},
      {"no message", with({}), "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FixtureGame f(5, 5);
    auto s = WithScript(f, c.lines);
    Play(*s, c.answer, 200, false);
    // The list opens in the same step as the question's Enter, with the question above it.
    const SceneDialog d = s->CurrentScene().Dialog;
    ASSERT_EQ(d.Kind, WaitKind::UserList);
    // Only a message directly before the list stays: the second of two, and none once a text input
    // has come between.
    EXPECT_EQ(d.Lines, c.question);
    Play(*s, "choose 1");
    // The choice closes the question along with the list; no further Enter is needed for it.
    EXPECT_EQ(s->CurrentScene().Dialog.Kind, WaitKind::None);
    EXPECT_FALSE(s->RunActive());
  }
}

TEST(Dialogs, MemberChoiceSetsTheSideFlags) {
  FixtureGame f(5, 5);
  auto s = WithScript(f, {"ADDCHARACTER 2", "SELECTUSER", "SELECTTARGET FRIEND"});
  Play(*s, "wait 20", 100, false);
  const Scene& sc = s->CurrentScene();
  ASSERT_EQ(sc.Dialog.Kind, WaitKind::MemberChoice);
  ASSERT_EQ(sc.Dialog.Entries.size(), 2u);
  EXPECT_EQ(sc.Dialog.Entries[1].Text, "Brunhild");
  EXPECT_EQ(sc.Dialog.Entries[1].Detail, "LP 15/15  MP 0/0");
  // SELECTUSER is answered first, with member 2, then SELECTTARGET with member 1. The wait between
  // them lets the second dialog open before its answer arrives.
  Play(*s, "choose 2\nwait 20\nchoose 1");
  const Game& g = s->World();
  EXPECT_EQ(g.UserIndex, 2);
  // An index alone doesn't tell which side it counts in, so each choice must set its flag too.
  EXPECT_TRUE(g.UserIsParty);
  EXPECT_EQ(g.TargetIndex, 1);
  EXPECT_TRUE(g.TargetIsParty);
  EXPECT_EQ(g.EngineMode, 0);
}

TEST(Dialogs, TextInputStoresTheTypedTextOrTheDefault) {
  {
    FixtureGame f(5, 5);
    // The second line uses [text] at once, so the input must be stored before the script goes on.
    auto s = WithScript(f, {"INPUTTEXT \"Name?\"\\\"Alrik\"", "CHANGE PARTY\\1\\NAME\\[text]"});
    Play(*s, "wait 20", 100, false);
    const Scene& sc = s->CurrentScene();
    EXPECT_EQ(sc.Dialog.Kind, WaitKind::TextInput);
    EXPECT_EQ(sc.Dialog.Title, "Name?");
    EXPECT_EQ(sc.Dialog.Edit, "Alrik");
    // The typed text replaces the default "Alrik" instead of being added to it, and it closes the
    // dialog without a separate Enter. The name has one byte above 127, which must reach both the
    // input text and the party unchanged.
    Play(*s, "type J\xF6rg");
    EXPECT_EQ(s->World().InputText, "J\xF6rg");
    EXPECT_EQ(s->World().Party[1].Name, "J\xF6rg");
  }
  {
    FixtureGame f(5, 5);
    auto s = WithScript(f, {"INPUTTEXT \"Name?\"\\\"Alrik\""});
    // Enter with nothing typed takes the default as the answer.
    Play(*s, "key Enter");
    EXPECT_EQ(s->World().InputText, "Alrik");
  }
}

TEST(Dialogs, AMessageGoesPageByPageAndTheRunGoesOnAfterTheLast) {
  FixtureGame f(5, 5);
  // 80 words of 4 letters: 13 a line of 66 columns, 5 lines, so one page and two lines more.
  std::string text;
  for (int i = 0; i < 80; ++i) text += i ? " wort" : "wort";
  auto s = WithScript(f, {"MSG \"" + text + "\"", "A 1"});
  Play(*s, "wait 20", 100, false);
  const Scene& sc = s->CurrentScene();
  ASSERT_EQ(sc.Dialog.Kind, WaitKind::Message);
  EXPECT_EQ(sc.Dialog.PageCount, 2);
  ASSERT_EQ(sc.Dialog.Lines.size(), 5u);
  // Thirteen words of four letters with twelve spaces between them make 64 columns; a fourteenth
  // would need 69, more than 66. The 80 words thus fill six lines and leave two words for a
  // seventh: five lines on the first page, two on the second.
  EXPECT_EQ(sc.Dialog.Lines[0].size(), 13u * 5 - 1);
  Play(*s, "key Space\nwait 20", 100, false);
  // Pages count from 0, so this is the second and last one.
  EXPECT_EQ(s->CurrentScene().Dialog.Page, 1);
  EXPECT_EQ(s->CurrentScene().Dialog.Lines.size(), 2u);
  // The script still waits while the last page is open; only the next key lets it set A.
  EXPECT_EQ(Var(*s, 'A'), 0);
  Play(*s, "key Enter");
  EXPECT_EQ(Var(*s, 'A'), 1);
  EXPECT_EQ(s->CurrentScene().Dialog.Kind, WaitKind::None);
}

TEST(Dialogs, ASequenceHoldsForItsTimeAndAKeySkipsIt) {
  struct Case {
    const char* input;
    int64_t endsBefore;
  };
  // Left alone, the 2000 ms must end the run between steps 200 and 300, a step being 10 ms. With
  // the key the upper bound of 30 steps is what counts, far below the full time.
  for (const Case& c : {Case{"wait 2500", 300}, Case{"wait 100\nkey Space", 30}}) {
    FixtureGame f(5, 5);
    auto s = WithScript(f, {"SHOWMOVIE 2000", "A 1"});
    Play(*s, c.input, 6000, false);
    ASSERT_EQ(Var(*s, 'A'), 1);
    EXPECT_LT(s->Runs()[0].EndStep, c.endsBefore) << c.input;
    EXPECT_GT(s->Runs()[0].EndStep, c.endsBefore - 100) << c.input;
  }
}

TEST(Dialogs, GameOverWaitsForAKeyAndStartsTheGameAgain) {
  FixtureGame f(5, 5);
  f.AddCharacter("Alrik", 20);
  // On the first start b is 0, so the script sets B to 1 and ends the game. On the second b is 1,
  // the block is skipped and C becomes 9.
  f.Autoexec(2, 2, {"IF [b]\\=\\0", "  B 1", "  GAMEOVER", "ENDIF", "C 9"});
  auto s = f.Start();
  Play(*s, "wait 100", 100, false);
  EXPECT_TRUE(s->CurrentScene().GameOver);
  EXPECT_EQ(s->CurrentScene().Dialog.Kind, WaitKind::GameOver);
  // The party is already empty while the game over screen waits; the restart fills it again.
  EXPECT_EQ(s->World().PartyCount(), 0);
  Play(*s, "key Enter\nwait 100");
  EXPECT_FALSE(s->CurrentScene().GameOver);
  // Variables outlive the reset, so the second start takes the other branch.
  EXPECT_EQ(Var(*s, 'C'), 9);
  EXPECT_EQ(s->World().PartyCount(), 1);
  // The list of runs outlives the reset as well, so the restarted autoexec is its second entry.
  ASSERT_EQ(s->Runs().size(), 2u);
  EXPECT_EQ(s->Runs()[1].Script, "autoexec.skr");
}

TEST(MessagePages, WrapsWordsBreaksLinesAndPages) {
  // The arguments are the text, the columns of a line and the lines of a page. "eins zwei" has
  // exactly 9 columns and still fits.
  EXPECT_EQ(MessagePages("eins zwei drei", 9, 5),
            (std::vector<std::vector<std::string>>{{"eins zwei", "drei"}}));
  // A CR LF pair, a lone CR and a lone LF each count as one break, and a break at the very end
  // adds no empty line.
  EXPECT_EQ(MessagePages("a\r\nb\rc\nd\r\n", 9, 2),
            (std::vector<std::vector<std::string>>{{"a", "b"}, {"c", "d"}}));
  // A word longer than the line is cut at the width: 16 letters become 6, 6 and 4.
  EXPECT_EQ(MessagePages("Donaudampfschiff", 6, 5),
            (std::vector<std::vector<std::string>>{{"Donaud", "ampfsc", "hiff"}}));
  // An empty text still gives one page with one empty line, so there is a page to show.
  EXPECT_EQ(MessagePages("", 9, 5), (std::vector<std::vector<std::string>>{{""}}));
  // Two breaks in a row keep the blank line between them.
  EXPECT_EQ(MessagePages("a\r\n\r\nb", 9, 5),
            (std::vector<std::vector<std::string>>{{"a", "", "b"}}));
}
