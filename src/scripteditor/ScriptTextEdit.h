// The script text box of Scriptedit: a plain text box with the script highlighted, a gutter
// of line numbers and breakpoints, the cursor's line and the debugger's line marked.
#pragma once
#include <QPlainTextEdit>
#include <QSyntaxHighlighter>
#include <functional>
#include <set>

// Colours a script line by line with the kinds of TokenizeScriptLine.
class ScriptHighlighter : public QSyntaxHighlighter {
 public:
  explicit ScriptHighlighter(QTextDocument* doc);

 protected:
  void highlightBlock(const QString& text) override;
};

class ScriptTextEdit : public QPlainTextEdit {
  Q_OBJECT
 public:
  explicit ScriptTextEdit(QWidget* parent = nullptr);

  QWidget* gutter = nullptr;  // Gutter: line numbers and breakpoints; a click toggles a breakpoint
  ScriptHighlighter* highlighter = nullptr;

  // Breakpoints and the debugger's line (0 = none), by 1-based line number.
  void SetBreakpoints(const std::set<int>& lines);
  const std::set<int>& Breakpoints() const { return breakpoints_; }
  void SetDebugLine(int line);
  int DebugLine() const { return debugLine_; }
  // Puts the cursor on line (1-based) with the whole line selected, and shows it.
  void SelectLine(int line);
  // The 1-based line of the cursor.
  int CursorLine() const;
  // Called with the line a click in the gutter fell on.
  std::function<void(int line)> GutterClicked = [](int) {};

  int GutterWidth() const;
  void PaintGutter(QPaintEvent* ev);
  int LineAtGutterY(int y) const;

 protected:
  void resizeEvent(QResizeEvent* ev) override;

 private:
  void UpdateMarks();
  std::set<int> breakpoints_;
  int debugLine_ = 0;
};
