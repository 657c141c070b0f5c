// The memo: an editable text area whose lines the program appends to and clears.
#include "widgets/memo.h"

#include <QEvent>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTimer>

TMemo::TMemo(QWidget* Parent) : QPlainTextEdit(Parent) {
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setTabChangesFocus(true);
}

TMemo::~TMemo() {
  if (Appending) AppendCursor.endEditBlock();
}

void TMemo::Append(const QString& Line) {
  if (!Appending) {
    // Appended text is not undoable, and turning undo off drops the history, so the history
    // holds only what the user typed since and never grows with the appended text.
    document()->setUndoRedoEnabled(false);
    AppendCursor = QTextCursor(document());
    AppendCursor.movePosition(QTextCursor::End);
    AppendCursor.beginEditBlock();
    Appending = true;
    QTimer::singleShot(0, this, &TMemo::FinishAppends);
  }
  // The last block is empty exactly when the text is empty or ends with a line break.
  const bool EndsWithBreak = document()->lastBlock().length() == 1;
  AppendCursor.insertText(EndsWithBreak ? Line + u'\n' : u'\n' + Line);
}

void TMemo::FinishAppends() {
  if (!Appending) return;
  Appending = false;
  AppendCursor.endEditBlock();
  document()->setUndoRedoEnabled(true);
  setTextCursor(AppendCursor);
  ensureCursorVisible();
}

void TMemo::FinishAppendsBefore(const QEvent& Event) {
  switch (Event.type()) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::Paint:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
      FinishAppends();
      break;
    default:
      break;
  }
}

bool TMemo::event(QEvent* Event) {
  FinishAppendsBefore(*Event);
  return QPlainTextEdit::event(Event);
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

bool TMemo::viewportEvent(QEvent* Event) {
  FinishAppendsBefore(*Event);
  return QPlainTextEdit::viewportEvent(Event);
}

void TMemo::Clear() {
  FinishAppends();
  document()->setUndoRedoEnabled(false);
  clear();
  document()->setUndoRedoEnabled(true);
}
