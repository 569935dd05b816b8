// chars.dat and items.dat: records, end markers, the doodad sets they name.
#include <gtest/gtest.h>

#include "gamedata/AssetFiles.h"
#include "gamedata/AssetFixture.h"

namespace {

// Decodes, loads, encodes and saves characters and items, using byte strings put together by hand.
// A file is a version byte, the name of a doodad set, the records and a zero byte, which is an
// empty record name and so ends the list. Loading also reads the doodad set the file names.
// Cut-off data still decodes and is reported as damage, while a wrong version fails with an error
// and leaves the entries alone.
const std::string kHeroRecord =
    S("Held") + I({10, 12, 3, 4, 100, 5, 6, 7, 8, 9, 1, 2, 11, 12, 13, 14, 21, 22, 23, 24});
const std::string kChars = B({1}) + S("leute.doo") + kHeroRecord + B({0});
const std::string kSet = B({1}) + S("leute.bmp") + I({0, 0, 0, 0, 8, 8, 1}) + std::string(14, '\0');
const std::string kItems = B({1}) + S("dinge.doo") + S("Schwert") + B({1}) + I({7}) + B({255}) +
                           S("s.skr") + S("") + I({3, 2}) + B({0});

TEST(CharacterFiles, CharacterRecordFollowsTheEditorsRows) {
  GameData g;
  ASSERT_TRUE(DecodeCharacters(g, kChars));
  ASSERT_EQ(g.CharacterCount(), 1);
  const Character& c = g.Characters[1];
  EXPECT_EQ(c.Name, "Held");
  EXPECT_EQ(c.HP, 10);
  EXPECT_EQ(c.MaxHP, 12);
  EXPECT_EQ(c.MP, 3);
  EXPECT_EQ(c.MaxMP, 4);
  EXPECT_EQ(c.EP, 100);
  EXPECT_EQ(c.Str, 5);
  EXPECT_EQ(c.Wis, 6);
  EXPECT_EQ(c.Con, 7);
  EXPECT_EQ(c.Dex, 8);
  EXPECT_EQ(c.Ini, 9);
  EXPECT_EQ(c.StdWep, 1);
  EXPECT_EQ(c.StdArm, 2);
  EXPECT_EQ(c.DooDown, 11);
  EXPECT_EQ(c.DooLeft, 12);
  EXPECT_EQ(c.DooRight, 13);
  EXPECT_EQ(c.DooUp, 14);
  EXPECT_EQ(c.DooDownAni, 21);
  EXPECT_EQ(c.DooLeftAni, 22);
  EXPECT_EQ(c.DooRightAni, 23);
  EXPECT_EQ(c.DooUpAni, 24);
  // Wep is not part of the record and stays at 0.
  EXPECT_EQ(c.Wep, 0);
  // One length byte, 20 values of two bytes and the four letters of the name.
  EXPECT_EQ(kHeroRecord.size(), 41u + 4);
  EXPECT_EQ(EncodeCharacters(g), kChars);
}

TEST(CharacterFiles, LoadsTheDoodadSetAndRoundTrips) {
  TempGame t;
  t.dir.Write("Chars.dat", kChars);
  t.dir.Write("leute.doo", kSet);
  ASSERT_TRUE(LoadCharacters(t.g));
  EXPECT_EQ(t.g.CharDoodadSetName, "leute.doo");
  EXPECT_EQ(t.g.CharDoodadCount(), 1);
  ASSERT_TRUE(SaveCharacters(t.g));
  EXPECT_EQ(t.dir.Read("Chars.dat"), kChars);
  // The save found Chars.dat regardless of case and kept its spelling.
  EXPECT_FALSE(t.dir.Exists("chars.dat"));  // the existing file was replaced, no second one
}

TEST(CharacterFiles, WithoutAFileThereAreNoCharactersAndTheFirstSaveCreatesIt) {
  TempGame t;
  // Old entries and an old set name, to show that loading without a file succeeds and clears both.
  t.g.Characters.Add(Character{});
  t.g.CharDoodadSetName = "x.doo";
  ASSERT_TRUE(LoadCharacters(t.g));
  EXPECT_EQ(t.g.CharacterCount(), 0);
  EXPECT_EQ(t.g.CharDoodadSetName, "");
  ASSERT_TRUE(SaveCharacters(t.g));
  // Version 1, an empty set name and the end marker.
  EXPECT_EQ(t.dir.Read("chars.dat"), B({1, 0, 0}));
}

TEST(CharacterFiles, DoodadSetNameIsTrimmed) {
  GameData g;
  ASSERT_TRUE(DecodeCharacters(g, B({1}) + S("  leute.doo  ") + B({0})));
  EXPECT_EQ(g.CharDoodadSetName, "leute.doo");
  // The spaces are gone after decoding, so encoding gives a shorter file than the one read.
  EXPECT_EQ(EncodeCharacters(g), B({1}) + S("leute.doo") + B({0}));
}

TEST(CharacterFiles, ShortFilesAndDamage) {
  struct Case {
    const char* what;
    std::string bytes;
    int count;
    // Text expected in the report although decoding returns true; the entry that was cut short
    // still counts.
    const char* damage;
  } cases[] = {
      {"no end marker", B({1}) + S("") + kHeroRecord, 1, "truncated file: the list has no end marker"},
      {"record cut short", B({1}) + S("") + S("Held") + I({1, 2}), 1,
       "truncated file: character 1 is cut short"},
      {"name cut short", B({1, 0, 9}) + "He", 1, "truncated file: character 1 is cut short"},
      {"data after the end", kChars + "x", 1, "1 bytes after the end marker"},
  };
  for (const Case& c : cases) {
    GameData g;
    DecodeReport r;
    ASSERT_TRUE(DecodeCharacters(g, c.bytes, &r)) << c.what;
    EXPECT_EQ(g.CharacterCount(), c.count) << c.what;
    EXPECT_EQ(r.damage, c.damage) << c.what;
  }
  GameData g;
  GameData before = g;
  DecodeReport r;
  EXPECT_FALSE(DecodeCharacters(g, B({2, 0, 0}), &r));
  EXPECT_EQ(r.error, "wrong version byte 2 (expected 1)");
  EXPECT_EQ(g.Characters, before.Characters);
}

TEST(CharacterFiles, AFailingDoodadSetFailsAfterTheEntriesAreIn) {
  TempGame t;
  t.dir.Write("chars.dat", kChars);
  // The set leute.doo is not in the folder, so loading fails, but only after the character has
  // been stored.
  EXPECT_FALSE(LoadCharacters(t.g));
  EXPECT_EQ(t.g.CharacterCount(), 1);
}

TEST(CharacterFiles, ItemRecord) {
  GameData g;
  ASSERT_TRUE(DecodeItems(g, kItems));
  EXPECT_EQ(g.ItemDoodadSetName, "dinge.doo");
  ASSERT_EQ(g.ItemCount(), 1);
  const Item& it = g.Items[1];
  EXPECT_EQ(it.Name, "Schwert");
  EXPECT_EQ(it.ItemType, 1);
  EXPECT_EQ(it.Value, 7);
  EXPECT_TRUE(it.Visible);  // 255 reads as visible ...
  EXPECT_EQ(it.Script, "s.skr");
  EXPECT_EQ(it.FightScript, "");
  EXPECT_EQ(it.Number, 3);
  EXPECT_EQ(it.Doodad, 2);
  std::string saved = kItems;
  // The visible byte follows the version (1), set name (10), item name (8), type (1) and value
  // (2), so its index is 22.
  saved[1 + 10 + 8 + 1 + 2] = 1;  // ... and is saved back as 1
  EXPECT_EQ(EncodeItems(g), saved);
}

TEST(CharacterFiles, ItemsLoadTheirSetAndSaveCaseInsensitively) {
  TempGame t;
  t.dir.Write("ITEMS.DAT", kItems);
  t.dir.Write("dinge.doo", kSet);
  ASSERT_TRUE(LoadItems(t.g));
  EXPECT_EQ(t.g.ItemDoodadCount(), 1);
  // Changed after loading, so that the file only matches if the save really wrote it.
  t.g.Items[1].Number = 9;
  ASSERT_TRUE(SaveItems(t.g));
  EXPECT_EQ(t.dir.Read("ITEMS.DAT"), EncodeItems(t.g));
  EXPECT_FALSE(t.dir.Exists("items.dat"));
}

TEST(CharacterFiles, SaversRefuseNamesTheFileCannotHold) {
  TempGame t;
  t.dir.Write("chars.dat", kChars);
  t.dir.Write("items.dat", kItems);
  // The copy keeps GameRoot, so a save that was not refused would overwrite the files in the
  // temporary folder.
  GameData g = t.g;
  ASSERT_TRUE(DecodeCharacters(g, kChars));
  // A text's length is stored in one byte, so 255 characters is the most it can hold.
  g.Characters[1].Name = std::string(256, 'n');
  EXPECT_FALSE(SaveCharacters(g));
  g.Characters[1].Name = "";  // would read back as the end of the list
  EXPECT_FALSE(SaveCharacters(g));
  // Both refusals came before the file was touched.
  EXPECT_EQ(t.dir.Read("chars.dat"), kChars);

  ASSERT_TRUE(DecodeItems(g, kItems));
  g.Items[1].FightScript = std::string(300, 'f');
  EXPECT_FALSE(SaveItems(g));
  // Back to an allowed value, so that only the set name can cause the next refusal.
  g.Items[1].FightScript = "";
  g.ItemDoodadSetName = std::string(256, 'd');
  EXPECT_FALSE(SaveItems(g));
  EXPECT_EQ(t.dir.Read("items.dat"), kItems);
}

}  // namespace

namespace {

TEST(CharacterFiles, ANameCutShortReadsZerosAndStaysSavable) {
  GameData g;
  DecodeReport r;
  ASSERT_TRUE(DecodeItems(g, B({1, 0, 3}) + "S", &r));
  ASSERT_EQ(g.ItemCount(), 1);
  // The length has to be given, since a plain literal would stop at the first zero. Of the three
  // promised characters only the S was there.
  EXPECT_EQ(g.Items[1].Name, std::string("S\0\0", 3));
  EXPECT_EQ(r.damage, "truncated file: item 1 is cut short");
  ASSERT_TRUE(DecodeCharacters(g, B({1, 0, 4})));
  ASSERT_EQ(g.CharacterCount(), 1);
  // All four characters are missing, yet the name has length 4, so it is not taken for the end of
  // the list and can be saved.
  EXPECT_EQ(g.Characters[1].Name, std::string(4, '\0'));
  // Starts as false, so the encoder itself has to report success.
  bool ok = false;
  EncodeCharacters(g, &ok);
  EXPECT_TRUE(ok);
}

}  // namespace
