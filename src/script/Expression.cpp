// Script expressions: strict left-to-right arithmetic on Singles, text literals, groups and
// bracketed value references, with the caller's value kind passed by reference.
#include "script/Expression.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "gamedata/Text.h"
#include "script/Game.h"

namespace {

thread_local int evalDepth = 0;

// A finite value inside the range of a Single, or 0 for anything else (overflow, infinity, NaN).
Single SafeSingle(double v) {
  if (!std::isfinite(v)) return 0;
  float f = static_cast<float>(v);
  if (!std::isfinite(f)) return 0;
  return f;
}

// acc op value in single precision. Division by zero and results beyond a Single give 0, so
// that a script keeps running with a defined value.
// acc is always a finite Single (it starts at 0 and only ever takes Apply's results).
Single Apply(Single acc, char op, double value) {
  // Not a finite value inside the range of a Single (a NaN fails the comparison too).
  if (!(std::fabs(value) <= FLT_MAX)) return 0;
  const Single v = static_cast<Single>(value);
  double r;
  switch (op) {
    case '-': r = static_cast<double>(acc) - v; break;
    case '*': r = static_cast<double>(acc) * v; break;
    case '/':
      if (v == 0) return 0;
      r = static_cast<double>(acc) / v;
      break;
    default: r = static_cast<double>(acc) + v; break;
  }
  // Double arithmetic on two Singles rounds to the same Single as Single arithmetic would. Two
  // finite Singles give a finite double; only its rounding to a Single can overflow.
  const Single f = static_cast<Single>(r);
  return std::isfinite(f) ? f : 0;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The value of a run of decimal digits, exactly as strtod reads it: up to 15 digits the whole
// number is below 2^53 and so exact in a double; longer runs are left to strtod's rounding.
double DigitsValue(std::string_view digits) {
  if (digits.size() <= 15) {
    uint64_t v = 0;
    for (char d : digits) v = v * 10 + static_cast<uint64_t>(d - '0');
    return static_cast<double>(v);
  }
  const std::string copy(digits);
  return std::strtod(copy.c_str(), nullptr);
}

// Counts the active EvalExpression calls of this thread for as long as it lives.
class DepthGuard {
 public:
  DepthGuard() : ok_(evalDepth < MaxExpressionDepth) { ++evalDepth; }
  ~DepthGuard() { --evalDepth; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;
  bool ok() const { return ok_; }

 private:
  bool ok_;
};

}  // namespace

std::string_view Enclosed(std::string_view text, size_t start, char open, char close,
                          size_t& next) {
  const size_t n = text.size();
  int depth = 1;
  bool quoted = false;
  for (size_t j = start; j < n; ++j) {
    const char d = text[j];
    if (d == '"') quoted = !quoted;
    if (quoted) continue;
    if (d == open) {
      ++depth;
    } else if (d == close && --depth == 0) {
      next = j + 1;
      return text.substr(start, j - start);
    }
  }
  next = n;
  std::string_view rest = text.substr(start < n ? start : n);
  if (!rest.empty() && rest.back() == close) rest.remove_suffix(1);
  return rest;
}


std::string_view NumberChars(double v, char (&buf)[NumberTextRoom]) {
  if (!std::isfinite(v)) return "0";
  Single f = SafeSingle(v);
  if (f == 0) return "0";  // also -0
  // Whole numbers below 2^24 print as integers; everything else with seven significant
  // digits as a Single carries.
  if (std::fabs(f) < 16777216.0f && f == std::trunc(f)) {
    const auto r = std::to_chars(buf, buf + NumberTextRoom, static_cast<long long>(f));
    return std::string_view(buf, static_cast<size_t>(r.ptr - buf));
  }
  const int n = std::snprintf(buf, NumberTextRoom, "%.7G", static_cast<double>(f));
  return std::string_view(buf, n < 0 ? 0 : std::min(static_cast<size_t>(n), NumberTextRoom - 1));
}

std::string NumberText(double v) {
  char buf[NumberTextRoom];
  return std::string(NumberChars(v, buf));
}

Single ScriptValue::TextAsSingle() const { return SafeSingle(LeadingNumber(text)); }

Integer ScriptValue::AsInteger() const { return ToInteger(AsSingle()); }

Long ScriptValue::AsLong() const { return ToLong(AsSingle()); }

std::string ScriptValue::AsText() const& {
  switch (type) {
    case Type::Number: return NumberText(num);
    case Type::Text: return text;
    default: return std::string();
  }
}

std::string ScriptValue::AsText() && {
  if (type == Type::Text) return std::move(text);
  return static_cast<const ScriptValue&>(*this).AsText();
}

ScriptValue EvalExpression(Game& g, std::string_view input, int& kind) {
  // The result is built where the caller receives it: its text is the text accumulator, so
  // no text is moved on the way out.
  ScriptValue result;
  DepthGuard guard;
  // Nesting beyond the bound (groups in groups, references in references) is Empty: a
  // hostile script cannot exhaust the stack.
  if (!guard.ok()) return result;

  const std::string_view text = TrimmedSpaces(input);
  const size_t n = text.size();
  Single num = 0;
  std::string& str = result.text;
  char op = '+';
  int local = kind;

  // A text never grows past the limit; the line is told.
  auto append = [&](std::string_view piece) {
    if (str.size() + piece.size() > MaxTextLength) {
      piece = piece.substr(0, MaxTextLength - str.size());
      g.TextTooLong = true;
    }
    str.append(piece);
  };
  auto combine = [&](const ScriptValue& r) {
    if (local != KindNumber) {
      // Empty adds nothing; a text is appended without a copy of its own.
      if (r.type == ScriptValue::Type::Text) append(r.text);
      else if (r.type == ScriptValue::Type::Number) {
        char digits[NumberTextRoom];
        append(NumberChars(r.num, digits));
      }
    } else {
      num = Apply(num, op, r.AsSingle());
    }
  };

  size_t i = 0;
  while (i < n) {
    const char c = text[i];
    if (IsDigit(c)) {
      size_t j = i;
      while (j < n && IsDigit(text[j])) ++j;
      const double value = DigitsValue(text.substr(i, j - i));
      num = Apply(num, op, value);
      if (local == KindUndecided) local = KindNumber;
      i = j;  // the character after the run is examined next
      continue;
    }
    switch (c) {
      case '+':
      case '-':
      case '*':
      case '/':
        op = c;
        ++i;
        break;
      case '"': {
        size_t j = i + 1;
        while (j < n && text[j] != '"') ++j;
        append(text.substr(i + 1, j - (i + 1)));
        if (local == KindUndecided) local = KindText;
        i = j < n ? j + 1 : n;
        break;
      }
      case '(': {
        const std::string_view group = Enclosed(text, i + 1, '(', ')', i);
        ScriptValue r = EvalExpression(g, group, local);
        combine(r);
        break;
      }
      case '[': {
        size_t j = i + 1;
        while (j < n && text[j] == ' ') ++j;
        const size_t wordStart = j;
        while (j < n && text[j] != ' ' && text[j] != '(' && text[j] != ']') ++j;
        // The reference reads its word in any case itself.
        const std::string_view word = text.substr(wordStart, j - wordStart);
        // The argument text starts at the character that ended the word.
        const std::string_view args = Enclosed(text, j, '[', ']', i);
        // A variable, the most common reference, is combined from where it lives.
        if (const ScriptVariable* v = VariableNamed(g, word)) {
          const ScriptValue* value = VariableValue(*v, local);
          static const ScriptValue empty;
          // Both sides lvalues: the variable's value is read where it lives, not copied.
          combine(value ? *value : empty);
          break;
        }
        combine(ReadReference(g, word, args, local));
        break;
      }
      default:
        ++i;  // spaces, letters, points, commas, stray closing brackets
        break;
    }
  }

  if (local == KindUndecided) {
    str.clear();
    return result;  // Empty
  }
  if (kind == KindUndecided) kind = local;
  if (kind == KindText) {
    result.type = ScriptValue::Type::Text;
    return result;
  }
  str.clear();
  result.type = ScriptValue::Type::Number;
  result.num = num;
  return result;
}
