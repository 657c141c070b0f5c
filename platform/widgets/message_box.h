// The program's message box: its text can be selected with the mouse and copied, and Ctrl+C
// copies it whole, while the focus stays on its button.
#pragma once

#include <QMessageBox>
#include <QString>

class TMessageBox : public QMessageBox {
  Q_OBJECT

 public:
  using QMessageBox::QMessageBox;

  // What Ctrl+C copies when no text is selected: the message, then the informative text, one
  // paragraph a line.
  QString WholeText() const;

 protected:
  void keyPressEvent(QKeyEvent* Event) override;
  void showEvent(QShowEvent* Event) override;
  void changeEvent(QEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void MakeTextSelectable();
};
