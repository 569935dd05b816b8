// The world's plain fields group by group, in the order the game state file stores them: one
// list for the writer, the reader and the state pane alike.
#pragma once

// Each Visit hands every field of its group to the visitor by its kind, with its name as the
// state pane shows it: v.Int16(name, field) for a number stored in two bytes, Int32 in four,
// Single a 4-byte float, Flag a byte 0 or 1, Text a length-prefixed text, Time a point in
// time stored as the milliseconds still to run. G, N and E may be const (a writer's visit).

// The player: the game state file's player section begins with these, the state pane's
// "Spieler" group too.
template <typename G, typename V>
void VisitPlayer(G& g, V& v) {
  v.Single("PlayerX", g.PlayerX);
  v.Single("PlayerY", g.PlayerY);
  v.Int16("PlayerDirection", g.PlayerDirection);
  v.Flag("SavingAllowed", g.SavingAllowed);
}

// The game screen's values, in the file's own order.
template <typename G, typename V>
void VisitScreenValues(G& g, V& v) {
  v.Int32("ScreenLong4", g.ScreenLong4);
  v.Int32("ScreenLong3", g.ScreenLong3);
  v.Int32("ScreenLong5", g.ScreenLong5);
  v.Flag("ScreenFlag1", g.ScreenFlag1);
  v.Int32("ScreenLong1", g.ScreenLong1);
  v.Int32("ScreenLong2", g.ScreenLong2);
  v.Flag("ScreenFlag2", g.ScreenFlag2);
}

// One NPC's record.
template <typename N, typename V>
void VisitNpc(N& n, V& v) {
  v.Int32("EXTRA1", n.Extra1);
  v.Int32("EXTRA2", n.Extra2);
  v.Int32("DIRECTION", n.Direction);
  v.Int16("EXTRA3", n.Extra3);
  v.Int16("SPEED", n.Speed);
  v.Int16("EXTRA4", n.Extra4);
  v.Time("DUETIME", n.DueTime);
  v.Single("POS_X", n.X);
  v.Single("POS_Y", n.Y);
  v.Text("SCRIPT", n.Script);
  v.Int16("CHAR", n.CharNo);
}

// One cell of the event map.
template <typename E, typename V>
void VisitEventCell(E& e, V& v) {
  v.Text("ENTERSCRIPT", e.EnterScript);
  v.Text("LEAVESCRIPT", e.LeaveScript);
  v.Text("USESCRIPT", e.UseScript);
  v.Text("PUSHSCRIPT", e.PushScript);
  v.Flag("WALKABLE", e.Walkable);
  v.Flag("BOX", e.Box);
}
