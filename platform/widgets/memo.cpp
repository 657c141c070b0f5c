// The memo: an editable text area whose lines the program appends to and clears.
#include "widgets/memo.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QTextBlock>

#include "widgets/alt_text.h"

TMemo::TMemo(QWidget* Parent) : QPlainTextEdit(Parent) {
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setTabChangesFocus(true);
  connect(document(), &QTextDocument::contentsChange, this, &TMemo::CountRemoved);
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
  // The document moves every cursor into it along with each edit: the memo keeps none between
  // commands.
  AppendCursor = QTextCursor();
  ensureCursorVisible();
}

void TMemo::CountRemoved(int, int Removed, int) { RemovedSinceRebuild += Removed; }

void TMemo::DropHistory() {
  document()->setUndoRedoEnabled(false);
  // Qt's document keeps every character removed while undo was on, by any key or by Undo itself,
  // for as long as it lives, history or not; a fresh document holding what is left lets them go.
  // A rebuild costs as much as the text left, so it waits until more was removed than is left:
  // a Clear taken back keeps its text in use, and a long memo is not rebuilt for a few lines.
  if (RemovedSinceRebuild <= document()->characterCount()) return;
  // The raw text keeps every character as typed (a no-break space, a line separator), and its
  // paragraph separators make the same lines again.
  setPlainText(document()->toRawText());
  RemovedSinceRebuild = 0;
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
  // The history then holds the cleared text alone, and one Undo brings all of it back. The text
  // is not rebuilt first: all of it is about to be removed, and the next append rebuilds what is
  // left then.
  document()->setUndoRedoEnabled(false);
  document()->setUndoRedoEnabled(true);
  QTextCursor Cursor(document());
  Cursor.select(QTextCursor::Document);
  Cursor.removeSelectedText();
  setTextCursor(Cursor);
}

void TMemo::Announce([[maybe_unused]] const QString& Message) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
  QAccessibleAnnouncementEvent Announcement(this, Message);
  Announcement.setPoliteness(QAccessible::AnnouncementPoliteness::Polite);
  QAccessible::updateAccessibility(&Announcement);
#endif
}

void TMemo::keyPressEvent(QKeyEvent* Event) {
  if (TypesWithAlt(*Event)) {
    Event->accept();
    return;
  }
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
