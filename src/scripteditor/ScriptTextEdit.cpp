// The script text box: highlighting, gutter, marked lines.
#include "scripteditor/ScriptTextEdit.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTextBlock>
#include <string>
#include <vector>

#include "script/ScriptTokens.h"

namespace {

// Keeps no state of its own: painting and clicks go to the text box, which knows the lines. Being
// its child, the gutter is deleted together with it, so edit_ needs no ownership.
class GutterWidget : public QWidget {
 public:
  explicit GutterWidget(ScriptTextEdit* edit) : QWidget(edit), edit_(edit) {
    setObjectName("Gutter");
  }
  // The height is 0 because the text box sets the real geometry in its resizeEvent.
  QSize sizeHint() const override { return {edit_->GutterWidth(), 0}; }

 protected:
  void paintEvent(QPaintEvent* ev) override { edit_->PaintGutter(ev); }
  void mousePressEvent(QMouseEvent* ev) override {
    const int line = edit_->LineAtGutterY(static_cast<int>(ev->position().y()));
    if (line > 0) edit_->GutterClicked(line);
  }

 private:
  ScriptTextEdit* edit_;
};

QTextCharFormat Format(const QColor& color, bool bold = false, bool italic = false) {
  QTextCharFormat f;
  f.setForeground(color);
  if (bold) f.setFontWeight(QFont::Bold);
  f.setFontItalic(italic);
  return f;
}

}  // namespace

ScriptHighlighter::ScriptHighlighter(QTextDocument* doc) : QSyntaxHighlighter(doc) {}

void ScriptHighlighter::highlightBlock(const QString& text) {
  // Indexed by the token's kind, so the entries must stay in the order of that enumeration; a new
  // kind needs a format at the same position.
  static const QTextCharFormat formats[] = {
      Format(QColor(0, 0, 160), true),    // Command
      Format(QColor(128, 0, 128), true),  // Frame
      Format(QColor(200, 0, 0)),          // Unknown
      Format(QColor(120, 120, 120)),      // Separator
      Format(QColor(0, 128, 0)),          // Quoted
      Format(QColor(160, 80, 0)),         // Reference
      Format(QColor(0, 128, 128)),        // Number
      Format(QColor(110, 110, 110), false, true),  // Comment
  };
  // The splitter looks only at spaces, quotes, backslashes, brackets and digits: every other
  // character stands in as a letter, one byte per character, so positions stay the same.
  thread_local std::string bytes;
  // Both buffers live on between calls, so colouring a long script does not allocate anew for each
  // line.
  thread_local std::vector<ScriptToken> tokens;
  bytes.resize(static_cast<size_t>(text.size()));
  const QChar* c = text.constData();
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t u = c[i].unicode();
    bytes[static_cast<size_t>(i)] = u < 0x80 ? static_cast<char>(u) : 'x';
  }
  TokenizeScriptLine(bytes, tokens);
  for (const ScriptToken& t : tokens)
    setFormat(static_cast<int>(t.begin), static_cast<int>(t.end - t.begin),
              formats[static_cast<int>(t.kind)]);
}

// The gutter is created first because UpdateMarks and the connected handlers use it.
ScriptTextEdit::ScriptTextEdit(QWidget* parent) : QPlainTextEdit(parent) {
  gutter = new GutterWidget(this);
  highlighter = new ScriptHighlighter(document());
  connect(this, &QPlainTextEdit::blockCountChanged, this,
          [this] { setViewportMargins(GutterWidth(), 0, 0, 0); });
  // A scroll moves the gutter's pixels by the same dy, so the numbers stay beside their lines.
  // Otherwise only the rows of the changed rectangle are repainted, over the full gutter width.
  connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& r, int dy) {
    if (dy)
      gutter->scroll(0, dy);
    else
      gutter->update(0, r.y(), gutter->width(), r.height());
  });
  connect(this, &QPlainTextEdit::cursorPositionChanged, this, [this] { UpdateMarks(); });
  // Set by hand once, since the empty document has not reported a change of its line count yet.
  setViewportMargins(GutterWidth(), 0, 0, 0);
  UpdateMarks();
}

int ScriptTextEdit::GutterWidth() const {
  int digits = 1;
  for (int n = std::max(1, blockCount()); n >= 10; n /= 10) ++digits;
  // Room for the breakpoint mark and the debugger's arrow left of the numbers.
  return 22 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * std::max(3, digits);
}

void ScriptTextEdit::resizeEvent(QResizeEvent* ev) {
  QPlainTextEdit::resizeEvent(ev);
  const QRect cr = contentsRect();
  // The gutter covers the strip that the viewport margin leaves free, so both must use
  // GutterWidth.
  gutter->setGeometry(QRect(cr.left(), cr.top(), GutterWidth(), cr.height()));
}

int ScriptTextEdit::LineAtGutterY(int y) const {
  QTextBlock block = firstVisibleBlock();
  int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
  while (block.isValid()) {
    const int bottom = top + qRound(blockBoundingRect(block).height());
    if (y >= top && y < bottom) return block.blockNumber() + 1;
    if (top > y) break;
    block = block.next();
    top = bottom;
  }
  return 0;
}

// Walks the lines as LineAtGutterY does, so a click finds the line whose number is drawn there;
// keep the two in step.
void ScriptTextEdit::PaintGutter(QPaintEvent* ev) {
  QPainter p(gutter);
  p.fillRect(ev->rect(), QColor(236, 236, 236));
  QTextBlock block = firstVisibleBlock();
  int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
  const int current = textCursor().blockNumber() + 1;
  const int h = fontMetrics().height();
  // Stops below the area to repaint, so the cost depends on the visible lines and not on the
  // script's length.
  while (block.isValid() && top <= ev->rect().bottom()) {
    const int bottom = top + qRound(blockBoundingRect(block).height());
    const int line = block.blockNumber() + 1;
    if (block.isVisible() && bottom >= ev->rect().top()) {
      if (breakpoints_.count(line)) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(200, 0, 0));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPoint(7, top + h / 2), 5, 5);
      }
      // Drawn after the breakpoint, so the arrow lies over the dot when both are on one line. A
      // debug line of 0 matches nothing, as lines start at 1.
      if (line == debugLine_) {
        p.setBrush(QColor(240, 190, 0));
        p.setPen(QColor(120, 90, 0));
        const int m = top + h / 2;
        const QPoint arrow[] = {{3, m - 4}, {11, m - 4}, {16, m}, {11, m + 4}, {3, m + 4}};
        p.drawPolygon(arrow, 5);
      }
      p.setPen(line == current ? QColor(0, 0, 0) : QColor(130, 130, 130));
      p.drawText(0, top, gutter->width() - 4, h, Qt::AlignRight, QString::number(line));
    }
    block = block.next();
    top = bottom;
  }
}

// Replaces the whole set. A click only calls GutterClicked, so its receiver has to hand the new
// set in here for the dot to change.
void ScriptTextEdit::SetBreakpoints(const std::set<int>& lines) {
  breakpoints_ = lines;
  gutter->update();
}

void ScriptTextEdit::SetDebugLine(int line) {
  // Stored before the cursor moves, because moving it calls UpdateMarks through
  // cursorPositionChanged, which reads this value.
  debugLine_ = line;
  if (line > 0) {
    const QTextBlock block = document()->findBlockByNumber(line - 1);
    if (block.isValid()) {
      QTextCursor cur(block);
      setTextCursor(cur);
      centerCursor();
    }
  }
  UpdateMarks();
}

void ScriptTextEdit::SelectLine(int line) {
  const QTextBlock block = document()->findBlockByNumber(line - 1);
  // A number without a line leaves cursor, selection and focus untouched.
  if (!block.isValid()) return;
  QTextCursor cur(block);
  // The anchor stays at the start of the line, so the selection covers its text without the line
  // break.
  cur.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  setTextCursor(cur);
  centerCursor();
  setFocus();
}

int ScriptTextEdit::CursorLine() const { return textCursor().blockNumber() + 1; }

// Builds the whole list anew each time, since setExtraSelections replaces the earlier marks.
void ScriptTextEdit::UpdateMarks() {
  QList<QTextEdit::ExtraSelection> marks;
  QTextEdit::ExtraSelection cursorLine;
  cursorLine.format.setBackground(QColor(235, 242, 255));
  cursorLine.format.setProperty(QTextFormat::FullWidthSelection, true);
  cursorLine.cursor = textCursor();
  // Works on a copy, so the user's selection survives; the full-width background needs a cursor
  // without a selection.
  cursorLine.cursor.clearSelection();
  marks.append(cursorLine);
  if (debugLine_ > 0) {
    const QTextBlock block = document()->findBlockByNumber(debugLine_ - 1);
    if (block.isValid()) {
      QTextEdit::ExtraSelection debug;
      debug.format.setBackground(QColor(255, 236, 150));
      debug.format.setProperty(QTextFormat::FullWidthSelection, true);
      debug.cursor = QTextCursor(block);
      // Appended last so that its colour shows when the cursor is on the same line.
      marks.append(debug);
    }
  }
  setExtraSelections(marks);
  // The gutter draws the cursor's line number darker and holds the arrow, so it must follow each
  // change of the marks.
  gutter->update();
}
