// The memo: an editable text area whose lines the program appends to and clears.
#include "widgets/memo.h"

#include <QKeyEvent>
#include <QTextBlock>

TMemo::TMemo(QWidget* Parent) : QPlainTextEdit(Parent) {
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setTabChangesFocus(true);
}

TMemo::TLinesUpdate::TLinesUpdate(TMemo& Memo) : Memo(Memo) { Memo.BeginUpdate(); }

TMemo::TLinesUpdate::~TLinesUpdate() { Memo.EndUpdate(); }

void TMemo::BeginUpdate() { ++OpenUpdates; }

void TMemo::EndUpdate() {
  if (--OpenUpdates == 0) FinishAppends();
}

void TMemo::FinishAppends() {
  if (!Appending) return;
  Appending = false;
  AppendCursor.endEditBlock();
  document()->setUndoRedoEnabled(true);
  setTextCursor(AppendCursor);
  ensureCursorVisible();
}

void TMemo::DropHistory() {
  // Turning undo off drops the history, but the document keeps the text a Clear took away for
  // as long as it lives; a fresh document holding what is left lets it go. Less is left than the
  // Clear took only while the Clear stands: one taken back keeps its text in use, and
  // rebuilding a long memo would stall the window for nothing.
  if (ClearedLength > 0 && document()->isUndoAvailable() &&
      document()->characterCount() < ClearedLength)
    setPlainText(toPlainText());
  ClearedLength = 0;
  document()->setUndoRedoEnabled(false);
}

void TMemo::Append(const QString& Line) {
  const TLinesUpdate Update(*this);
  if (!Appending) {
    // Appended text is not undoable, and dropping the history keeps it that way: the history
    // holds only what the user did since and never grows with the appended text.
    DropHistory();
    AppendCursor = QTextCursor(document());
    AppendCursor.movePosition(QTextCursor::End);
    AppendCursor.beginEditBlock();
    Appending = true;
  }
  // The last block is empty exactly when the text is empty or ends with a line break.
  const bool EndsWithBreak = document()->lastBlock().length() == 1;
  AppendCursor.insertText(EndsWithBreak ? Line + u'\n' : u'\n' + Line);
}

void TMemo::Clear() {
  FinishAppends();
  // A second Clear, Escape pressed twice, must not drop the history that takes back the first.
  if (document()->isEmpty()) return;
  // The history then holds the cleared text alone, and one Undo brings all of it back.
  DropHistory();
  document()->setUndoRedoEnabled(true);
  QTextCursor Cursor(document());
  Cursor.select(QTextCursor::Document);
  if (Cursor.hasSelection()) ClearedLength = document()->characterCount();
  Cursor.removeSelectedText();
  setTextCursor(Cursor);
}

void TMemo::keyPressEvent(QKeyEvent* Event) {
  // Every line of the memo is a paragraph of its own. Qt would make Shift+Enter a line break
  // inside the paragraph, and the next sentence would then land one line further down.
  const bool IsEnter = Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter;
  if (IsEnter && Event->modifiers().testFlag(Qt::ShiftModifier)) {
    QKeyEvent Plain(Event->type(), Event->key(), Event->modifiers() & ~Qt::ShiftModifier,
                    Event->text(), Event->isAutoRepeat(), Event->count());
    QPlainTextEdit::keyPressEvent(&Plain);
    Event->setAccepted(Plain.isAccepted());
    return;
  }
  QPlainTextEdit::keyPressEvent(Event);
}
