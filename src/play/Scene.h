// What the game screen shows at one step, as plain data: the drawing code needs nothing else.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "script/WaitKind.h"

struct Game;

// Positions are pixels of the whole map (cell (1, 1) has its top-left corner at 0, 0) unless a
// field says "view"; the drawing code subtracts the camera.

// An NPC or the player.
struct SceneFigure {
  // Doodad number in the character doodad set (drawn through CharDoodadFrames, so that it
  // animates); 0 = nothing to draw.
  int Picture = 0;
  // Bottom-centre of the picture: the middle of the bottom edge of the cell the figure stands
  // on, moved along while it walks; a jumping figure's hop is already subtracted from BaseY.
  int BaseX = 0, BaseY = 0;
  // The hop height in pixels included in BaseY (0 unless jumping), for a shadow if wanted.
  int Lift = 0;
  bool Visible = true;
  bool IsPlayer = false;
  int NpcIndex = 0;   // 1-based index into Npcs; 0 for the player
  int Direction = 2;  // 1 up, 2 down, 3 left, 4 right
  bool Walking = false;
  // An enemy in a fight: its life points, drawn as a bar under it; MaxHP 0 for no bar.
  int HP = 0, MaxHP = 0;
};

// A flying sprite (map doodad set, drawn through DoodadFrames).
struct SceneSprite {
  int Doodad = 0;
  // Top-left of the cell the sprite is drawn on, as the map draws a cell's doodad there.
  int X = 0, Y = 0;
};

// A damage number.
struct ScenePopup {
  std::string Text;   // "-12" or "+5" (Windows-1252)
  bool Gain = false;  // green for a gain, red for a loss
  // Centre of the text.
  int CenterX = 0, CenterY = 0;
};

enum class SceneEffectKind { None = 0, ZoomIn = 1, ZoomOut = 2, HWipe = 3, VWipe = 4 };

struct SceneEffect {
  SceneEffectKind Kind = SceneEffectKind::None;
  bool Out = false;       // hides the picture behind black; else reveals the new one
  double Progress = 0;    // 0 at the start, 1 at the end
  // Changes with every new effect: the drawing code takes the picture it starts from (the
  // frame drawn just before) when this changes.
  int Serial = 0;
};

enum class ScenePictureSet { None, Items, Characters };

struct SceneEntry {
  std::string Text;
  int Picture = 0;        // in Dialog.Pictures' set; 0 = none
  std::string Detail;     // a second column (a number, HP and MP); may be empty
  bool Enabled = true;    // drawn greyed when false ("Speichern" under SAVING OFF)
};

// The box shown, by its kind: Message (Lines, Page / PageCount), TextInput (Title, Edit), UserList
// (Entries with pictures of the item doodad set, Choice), MemberChoice (Entries: the living party,
// Choice), EnemyChoice (Choice: the enemy under the arrow, ArrowX / ArrowY), Sequence (the screen
// holds, nothing drawn over it), GameOver, FightMenu (Title: the member, Entries, Choice), Menu
// (Title: the page, "Menü", "Party", ...).
struct SceneDialog {
  WaitKind Kind = WaitKind::None;
  std::string Title;
  std::vector<std::string> Lines;  // the text, already broken into lines
  int Page = 0, PageCount = 0;     // message pages, 0-based
  std::string Edit;                // text input
  std::vector<SceneEntry> Entries;
  ScenePictureSet Pictures = ScenePictureSet::None;
  int Choice = 0;                  // 0-based index into Entries (or the enemy choice)
  int ArrowX = 0, ArrowY = 0;      // enemy choice: the arrow's tip over the chosen enemy
  // Start menu: its page of slots (titled "Laden"), else its main page under the game's name,
  // which may be any text, "Laden" too.
  bool StartSlots = false;
};

// A party member as the fight's status box shows it.
struct SceneFighter {
  std::string Name;
  int HP = 0, MaxHP = 0, MP = 0, MaxMP = 0;
  bool Alive = false;
};

struct SceneFight {
  bool Mode = false;      // FightMode
  bool Running = false;   // FightRunning: rounds are being played
  int Round = 0;          // 1-based; 0 before the first
  int Rounds = 0;         // FightRounds, 0 = no limit
  // Whose turn it is: a party member (TurnIsParty) or an enemy, 1-based; 0 = none.
  int Turn = 0;
  bool TurnIsParty = false;
  // The party in its order, while in fight mode.
  std::vector<SceneFighter> Party;
};

struct Scene {
  // The game data to draw from: tileset, map, map doodad set, event map, the character and item
  // doodad sets and their frames. Owned by the play session; valid until its next step.
  const Game* World = nullptr;
  bool ShowMap = false;    // a map with a tileset is loaded
  // Changes whenever a map, event map, tileset or doodad set was loaded: pictures to reload.
  int AssetSerial = 0;

  int ViewWidth = 640, ViewHeight = 480;
  // Map pixel at the view's top-left corner; negative when the map is smaller than the view
  // (it is centred on black).
  int CameraX = 0, CameraY = 0;
  int MapPixelWidth = 0, MapPixelHeight = 0;

  // In drawing order: row by row from the top.
  std::vector<SceneFigure> Figures;
  std::vector<SceneSprite> Sprites;
  std::vector<ScenePopup> Popups;
  SceneEffect Effect;
  SceneDialog Dialog;
  SceneFight Fight;
  bool GameOver = false;
  // A run's error ("Fehler in skripte\x.skr, Zeile 12: ...") or a note of the game screen
  // ("Das Spiel wurde gespeichert."), shown for three seconds over the game; empty when none.
  std::string Notice;
  // Behind the start menu: the game's title picture (an asset name), "" for none.
  std::string TitlePicture;

  // Game time in 10 ms steps since the start, and the animation steps taken so far.
  int64_t Step = 0;
  int64_t AnimationTick = 0;
};
