// The memo: an editable text area whose lines the program appends to and clears.
#pragma once

#include <QPlainTextEdit>

class TMemo : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit TMemo(QWidget* Parent);

  // Adds Line as the new last line: a last line typed without a line break keeps its own line.
  // The caret ends right after the inserted text, scrolled into view.
  void Append(const QString& Line);
  // Empties the whole text, typed text included.
  void Clear();

 private:
  // Programmatic changes are not undoable; only what the user types since then is.
  template <class TChange>
  void WithoutUndo(TChange Change);
};
