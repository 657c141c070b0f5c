// The form: a top-level window of fixed client size with dialog keys for its buttons.
#pragma once

#include <QWidget>

class TButton;

class TForm : public QWidget {
  Q_OBJECT

 public:
  explicit TForm(QWidget* Parent = nullptr);

  // Left and Top place the window's frame; the client area gets the width and height.
  void SetBounds(int Left, int Top, int ClientWidth, int ClientHeight);

 protected:
  void keyPressEvent(QKeyEvent* Event) override;
  void showEvent(QShowEvent* Event) override;

 private:
  TButton* FocusedButton() const;
};
