// The form: a top-level window of fixed client size with dialog keys for its buttons.
#include "widgets/form.h"

#include <QAccessibleWidget>
#include <QKeyEvent>

#include "widgets/button.h"

namespace {

// Qt presents a plain widget as a filler; a form is a window named by its caption.
QAccessibleInterface* FormAccessible(const QString& ClassName, QObject* Object) {
  if (ClassName != QLatin1String(TForm::staticMetaObject.className())) return nullptr;
  return new QAccessibleWidget(static_cast<TForm*>(Object), QAccessible::Window);
}

}  // namespace

TForm::TForm(QWidget* Parent)
    : QWidget(Parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint) {
  // Qt keeps one copy of a factory however often it is installed.
  QAccessible::installFactory(&FormAccessible);
}

void TForm::SetBounds(int Left, int Top, int ClientWidth, int ClientHeight) {
  move(Left, Top);
  setFixedSize(ClientWidth, ClientHeight);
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

void TForm::showEvent(QShowEvent* Event) {
  // The focus starts on the first control in the tab order.
  if (!focusWidget()) focusNextPrevChild(true);
  QWidget::showEvent(Event);
}
