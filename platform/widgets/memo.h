// The memo: an editable text area whose lines the program appends to and clears.
#pragma once

#include <QPlainTextEdit>
#include <QTextCursor>

class TMemo : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit TMemo(QWidget* Parent);

  // The lines appended while one of these is open share one edit block, so the view lays out
  // and scrolls once for them, at a cost that does not grow with the text already there. When
  // the last one open ends, the caret stands right after the inserted text, scrolled into view.
  class TLinesUpdate {
   public:
    explicit TLinesUpdate(TMemo& Memo);
    ~TLinesUpdate();
    TLinesUpdate(const TLinesUpdate&) = delete;
    TLinesUpdate& operator=(const TLinesUpdate&) = delete;

   private:
    TMemo& Memo;
  };

  // Adds Line as the new last line: a last line typed without a line break keeps its own line.
  // Outside a TLinesUpdate it is an update of its own.
  void Append(const QString& Line);
  // Empties the whole text, typed text included, as one step that Undo takes back. An empty memo
  // is left as it is, its history included.
  void Clear();
  // Asks a screen reader to say Message once it has finished what it is saying; a Qt without
  // announcements says nothing.
  void Announce(const QString& Message);

 protected:
  void keyPressEvent(QKeyEvent* Event) override;

 private:
  void BeginUpdate();
  void EndUpdate();
  void FinishAppends();
  // Leaves undo off, and the document rebuilt once it holds more removed text than text in use.
  void DropHistory();
  void CountRemoved(int Position, int Removed, int Added);

  int OpenUpdates = 0;
  // Set from the first append of an update; the caret goes where it ends.
  QTextCursor AppendCursor;
  bool Appending = false;
  // Characters taken out of the document since it was last built: its buffer may hold them all.
  qint64 RemovedSinceRebuild = 0;
};
