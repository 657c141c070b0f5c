// The form: a top-level window of fixed client size with dialog keys for its buttons.
#include "widgets/form.h"

#include <QAccessibleWidget>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QStyle>
#include <QWindow>
#include <algorithm>

#include "widgets/button.h"

namespace {

// Qt presents a plain widget as a filler; a form is a window named by its caption.
QAccessibleInterface* FormAccessible(const QString& ClassName, QObject* Object) {
  if (ClassName != QLatin1String(TForm::staticMetaObject.className())) return nullptr;
  return new QAccessibleWidget(static_cast<TForm*>(Object), QAccessible::Window);
}

}  // namespace

QPoint PositionInside(const QRect& Frame, const QRect& Area) {
  if (Frame.width() > Area.width() || Frame.height() > Area.height()) return Area.topLeft();
  return {std::clamp(Frame.left(), Area.left(), Area.right() - Frame.width() + 1),
          std::clamp(Frame.top(), Area.top(), Area.bottom() - Frame.height() + 1)};
}

TForm::TForm(QWidget* Parent)
    : QWidget(Parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint) {
  // Qt keeps one copy of a factory however often it is installed.
  QAccessible::installFactory(&FormAccessible);
}

TForm::TForm(QWidget* Parent, const QFont& Font) : TForm(Parent) { setFont(Font); }

void TForm::SetBounds(int Left, int Top, int ClientWidth, int ClientHeight) {
  BoundsPosition = QPoint(Left, Top);
  move(BoundsPosition);
  setFixedSize(ClientWidth, ClientHeight);
}

void TForm::FitOnScreen(QPoint From) {
  // The stored position is in 96-dpi pixels, and scaled with the screen it can put the bottom of
  // the window, its buttons and count, below the screen's edge.
  QSize Frame = frameGeometry().size();
  FrameKnown = Frame != size();
  // Until the window system tells of the window's frame, a usual title bar stands for it.
  if (!FrameKnown)
    Frame.rheight() += style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
  const QRect Wanted(From, Frame);
  const QScreen* Screen = QGuiApplication::screenAt(Wanted.center());
  if (!Screen) Screen = QGuiApplication::screenAt(From);
  if (!Screen) Screen = screen();
  if (!Screen) return;
  const QPoint Fitted = PositionInside(Wanted, Screen->availableGeometry());
  if (Fitted == pos()) return;
  // A window on the screen in its frame is moved by the frame: a move of its client area adds the
  // frame's margins rounded to whole scaled pixels, which can shift an edge that already fits.
  if (FrameKnown && windowHandle() && windowHandle()->isVisible())
    windowHandle()->setFramePosition(Fitted);
  else
    move(Fitted);
}

TButton* TForm::FocusedButton() const {
  QWidget* Focused = focusWidget();
  return Focused && Focused->hasFocus() ? qobject_cast<TButton*>(Focused) : nullptr;
}

void TForm::keyPressEvent(QKeyEvent* Event) {
  // The keys reach the form only when the focused control did not want them; the memo and the
  // count keep Enter, Escape and letters, so the dialog keys act only while a button is focused.
  TButton* Focused = FocusedButton();
  const Qt::KeyboardModifiers Held = Event->modifiers() & ~Qt::KeypadModifier;
  if (Focused && Held == Qt::NoModifier) {
    if (Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter) {
      Focused->click();
      return;
    }
    if (Event->key() == Qt::Key_Escape) {
      for (TButton* Button : findChildren<TButton*>())
        if (Button->Cancel() && Button->isEnabled()) {
          Button->click();
          return;
        }
    }
  }
  // A bare access letter, in either case: Shift only changes the case.
  if (Focused && (Held & ~Qt::ShiftModifier) == Qt::NoModifier && Event->text().size() == 1) {
    const QChar Letter = Event->text().front().toUpper();
    for (TButton* Button : findChildren<TButton*>())
      if (!Button->AccessLetter().isNull() && Button->AccessLetter() == Letter &&
          Button->isEnabled()) {
        Button->click();
        return;
      }
  }
  QWidget::keyPressEvent(Event);
}

void TForm::setVisible(bool Visible) {
  // Shown for the first time, the window goes where it fits; shown again, where it was left. The
  // fit comes before the window is made: a move of a made window whose frame is not yet known
  // places its client area, and a window manager would put the title bar above the fitted place.
  if (Visible && !Placed) {
    Placed = true;
    FitOnScreen(BoundsPosition);
  }
  QWidget::setVisible(Visible);
}

void TForm::showEvent(QShowEvent* Event) {
  // The focus starts on the first control in the tab order.
  if (!focusWidget()) focusNextPrevChild(true);
  QWidget::showEvent(Event);
}

void TForm::moveEvent(QMoveEvent* Event) {
  // The window manager tells of the frame once it has framed the window: the window is fitted
  // again, once, by its real frame.
  if (Placed && !FrameKnown && frameGeometry().size() != size()) FitOnScreen(BoundsPosition);
  QWidget::moveEvent(Event);
}
