// The memo: an editable text area whose lines the program appends to and clears.
#include "memo.h"

#include <QTextBlock>

TMemo::TMemo(QWidget* Parent) : QPlainTextEdit(Parent) {
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setTabChangesFocus(true);
}

template <class TChange>
void TMemo::WithoutUndo(TChange Change) {
  // Turning undo off drops the history, so it never grows with the appended text.
  document()->setUndoRedoEnabled(false);
  Change();
  document()->setUndoRedoEnabled(true);
}

void TMemo::Append(const QString& Line) {
  WithoutUndo([&] {
    QTextCursor Cursor(document());
    Cursor.movePosition(QTextCursor::End);
    // The last block is empty exactly when the text is empty or ends with a line break.
    const bool EndsWithBreak = document()->lastBlock().length() == 1;
    Cursor.beginEditBlock();
    Cursor.insertText(EndsWithBreak ? Line + u'\n' : u'\n' + Line);
    Cursor.endEditBlock();
    setTextCursor(Cursor);
  });
  ensureCursorVisible();
}

void TMemo::Clear() {
  WithoutUndo([&] { clear(); });
}
