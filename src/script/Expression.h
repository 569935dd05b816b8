// Script expressions and value references: the variant value, EvalExpression, ReadReference.
#pragma once
#include <cmath>
#include <string>
#include <string_view>

#include "gamedata/GameData.h"

struct Game;

// ValueKind: 0 number, 1 text, 2 not yet decided. Passed by reference.
enum : int { KindNumber = 0, KindText = 1, KindUndecided = 2 };

struct ScriptValue {
  enum class Type { Empty, Number, Text };
  ScriptValue() = default;
  Type type = Type::Empty;
  Single num = 0;
  std::string text;

  static ScriptValue Number(Single v) { ScriptValue r; r.type = Type::Number; r.num = v; return r; }
  static ScriptValue Text(std::string&& t) { return ScriptValue(Type::Text, std::move(t)); }
  static ScriptValue Text(const std::string& t) { return ScriptValue(Type::Text, std::string(t)); }
  bool IsEmpty() const { return type == Type::Empty; }
  // Conversions as the callers use them: Empty gives 0 or "".
  Single AsSingle() const {
    if (type == Type::Number) return std::isfinite(num) ? num : 0;
    return type == Type::Text ? TextAsSingle() : 0;
  }
  Integer AsInteger() const;  // round half to even, clamped
  Long AsLong() const;        // round half to even, clamped
  std::string AsText() const&;
  // A text value hands its text over instead of copying it.
  std::string AsText() &&;

 private:
  ScriptValue(Type t, std::string&& s) : type(t), text(std::move(s)) {}
  Single TextAsSingle() const;
};

struct ScriptVariable;

// No text of a script is longer (a message, a name, a variable): what would grow past it is
// cut there, and the line that made it is an error of the run (TextTooLong). A script that
// doubles a text on every call thus stops at once instead of eating all memory.
constexpr size_t MaxTextLength = 4096;

// Groups and references nest at most this deep; what lies deeper evaluates to Empty.
constexpr int MaxExpressionDepth = 64;

// The decimal text of a number as "str" and text joins show it: whole numbers without a
// point, others with seven significant digits; 0 for values beyond a Single.
std::string NumberText(double v);
// The same text written into buf, which it fills at most; returns the part written.
constexpr size_t NumberTextRoom = 48;
std::string_view NumberChars(double v, char (&buf)[NumberTextRoom]);

// The text from start up to the bracket that closes one opened just before it (brackets inside
// double quotes do not count); next receives the position after the closing bracket. An
// unclosed group runs to the end of the text, a final closing bracket still taken as its own.
// The evaluator finds groups and references with it, the script highlighter too.
std::string_view Enclosed(std::string_view text, size_t start, char open, char close,
                          size_t& next);

// Evaluates an expression. Division by zero and results beyond a Single give 0.
ScriptValue EvalExpression(Game& g, std::string_view text, int& kind);
ScriptValue ReadReference(Game& g, std::string_view kindWord, std::string_view args, int& kind);
// The script variable a reference word names ("a" to "j" in either case, spaces around it
// allowed), or null for any other word.
const ScriptVariable* VariableNamed(const Game& g, std::string_view kindWord);
// What a reference to the variable v gives under the caller's kind: its value, or null for
// Empty when the kinds differ. An undecided kind takes the variable's.
const ScriptValue* VariableValue(const ScriptVariable& v, int& kind);
