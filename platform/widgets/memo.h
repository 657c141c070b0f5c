// The memo: an editable text area whose lines the program appends to and clears.
#pragma once

#include <QPlainTextEdit>
#include <QTextCursor>

class TMemo : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit TMemo(QWidget* Parent);
  ~TMemo() override;

  // Adds Line as the new last line: a last line typed without a line break keeps its own line.
  // Once the current event is done, the caret stands right after the inserted text, scrolled
  // into view; nothing is painted in between.
  void Append(const QString& Line);
  // Empties the whole text, typed text included.
  void Clear();

 protected:
  bool event(QEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;
  bool viewportEvent(QEvent* Event) override;

 private:
  // Input and painting must see the appends finished, whichever event comes first.
  void FinishAppendsBefore(const QEvent& Event);
  void FinishAppends();

  // The appends of one event share one edit block, so the view lays out and scrolls once for
  // them, at a cost that does not grow with the text already there.
  QTextCursor AppendCursor;
  bool Appending = false;
};
