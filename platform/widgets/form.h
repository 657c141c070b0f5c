// The form: a top-level window of fixed client size with dialog keys for its buttons.
#pragma once

#include <QFont>
#include <QRect>
#include <QString>
#include <QWidget>
#include <exception>

class TButton;
struct TErrorText;

// Turns an error into the words its box shows, from the layer that speaks to the user.
using TErrorWording = TErrorText (*)(std::exception_ptr Error);

// Where a window whose frame Frame would take is put inside a screen's available Area: where it
// stands, when all of it is inside; else moved up and left (or down and right) just enough to
// be; and at the area's top-left when it is too large for the area.
QPoint PositionInside(const QRect& Frame, const QRect& Area);

class TForm : public QWidget {
  Q_OBJECT

 public:
  explicit TForm(QWidget* Parent = nullptr);
  // A form whose controls take its font gets it before they are made: set once they are there,
  // it is resolved again and every control's text is laid out a second time.
  TForm(QWidget* Parent, const QFont& Font);

  // Left and Top place the window's frame; the client area gets the width and height. The
  // window is shown there as long as all of it is on the screen.
  void SetBounds(int Left, int Top, int ClientWidth, int ClientHeight);
  void setVisible(bool Visible) override;

  // What the boxes of errors raised in this form's controls say; none leaves the error's own
  // message.
  TErrorWording ErrorWording = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* Event) override;
  void showEvent(QShowEvent* Event) override;
  void moveEvent(QMoveEvent* Event) override;

 private:
  TButton* FocusedButton() const;
  // Moves the window from where SetBounds put it to where it is whole on its screen.
  void FitOnScreen(QPoint From);

  QPoint BoundsPosition;
  bool Placed = false;
  // Whether the last fit went by the frame that the window system told.
  bool FrameKnown = false;
};
