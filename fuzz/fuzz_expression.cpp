// Fuzzes EvalExpression (and through it every value reference) on a small populated world.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "script/Expression.h"
#include "script/Game.h"
#include "script/World.h"

namespace {

// Built on the first call and never freed. Each input is evaluated against this same instance, so
// a change made by one evaluation would still be there for the next.
Game& World() {
  static Game* g = [] {
    Game* w = new Game;
    w->SeedRandom(1);
    w->MapWidth = 3;
    w->MapHeight = 2;
    w->MapCells.Reset(3, 2);
    // The map's third column therefore has no event cell behind it.
    w->EventCells.Reset(2, 2);  // smaller than the map on purpose
    w->MapCells(1, 1) = MapCell{1, 2};
    w->EventCells(1, 1).UseScript = "use.skr";
    Character c;
    c.Name = "Held";
    c.HP = 10;
    c.EP = 30000;
    w->Characters.Add(c);
    Item it;
    it.Name = "Schwert";
    w->Items.Add(it);
    PartyMember m;
    m.Name = "Anna";
    m.State = 1;
    m.Char = c;
    w->Party.Add(m);
    Enemy e;
    e.Char = c;
    w->Enemies.Add(e);
    Npc n;
    n.X = 1;
    n.Y = 1;
    n.CharNo = 1;
    w->Npcs.Add(n);
    w->ScriptVars[1].Value = ScriptValue::Number(3);
    w->ScriptVars[2].Value = ScriptValue::Text("hallo");
    w->ScriptVars[2].Kind = KindText;
    w->ScriptVars[3].Kind = KindUndecided;
    w->TargetIndex = 1;
    w->UserIsParty = true;
    w->UserIndex = 1;
    w->InputText = "abc";
    return w;
  }();
  return *g;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte picks the starting kind and the rest is the expression: a first byte of 7 gives
  // 7 % 3 = 1.
  int kind = data[0] % 3;
  // EvalExpression may change kind through its parameter, so the starting value is kept for the
  // check below.
  const int kindIn = kind;
  std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  ScriptValue v = EvalExpression(World(), text, kind);
  // The kind only ever moves from undecided, and the value agrees with it.
  if (kindIn != KindUndecided && kind != kindIn) __builtin_trap();
  if (v.type == ScriptValue::Type::Number && kind != KindNumber) __builtin_trap();
  if (v.type == ScriptValue::Type::Text && kind != KindText) __builtin_trap();
  // Together with the first check, a run that started with a decided kind may not yield an empty
  // value.
  if (v.type == ScriptValue::Type::Empty && kind != KindUndecided) __builtin_trap();
  // NaN is the one number that differs from itself.
  if (v.type == ScriptValue::Type::Number && !(v.num == v.num)) __builtin_trap();  // no NaN
  (void)v.AsInteger();
  (void)v.AsLong();
  (void)v.AsText();
  return 0;
}
