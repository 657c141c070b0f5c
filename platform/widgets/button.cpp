// The push button: a caption with its access letter, Default, Cancel and OnClick.
#include "widgets/button.h"

#include <QKeyEvent>

#include "widgets/application.h"

TButton::TButton(QWidget* Parent) : QPushButton(Parent) {
  connect(this, &QPushButton::clicked, this, &TButton::Click);
  connect(&CapitalAccess, &QShortcut::activated, this, &QAbstractButton::click);
}

void TButton::SetCaption(const QString& Caption) {
  setText(Caption);
  const QChar Letter = AccessLetter();
  CapitalAccess.setKey(Letter.isNull() ? QKeySequence()
                                       : QKeySequence(Qt::ALT | Qt::SHIFT | Letter.unicode()));
}

QChar TButton::AccessLetter() const {
  const QKeySequence Mnemonic = QKeySequence::mnemonic(text());
  // A letter's key is its UTF-16 unit; newer Qt makes no QChar of the enum itself.
  return Mnemonic.isEmpty() ? QChar() : QChar(static_cast<char16_t>(Mnemonic[0].key()));
}

void TButton::SetDefault(bool IsDefault) { setDefault(IsDefault); }

bool TButton::event(QEvent* Event) {
  // Qt answers the access letter with a click 100 ms later and drops the presses in between;
  // the letter acts at once instead, once for every press, like the bare letter and Enter.
  if (Event->type() == QEvent::Shortcut && !static_cast<QShortcutEvent*>(Event)->isAmbiguous()) {
    click();
    return true;
  }
  return QPushButton::event(Event);
}

void TButton::keyPressEvent(QKeyEvent* Event) {
  // Enter belongs to the form, which presses the focused button only without modifiers.
  if (Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter) {
    Event->ignore();
    return;
  }
  QPushButton::keyPressEvent(Event);
}

void TButton::Click() {
  if (!OnClick) return;
  // Exceptions must not unwind through Qt's event loop.
  try {
    OnClick(this);
  } catch (...) {
    HandleException(std::current_exception(), this);
  }
}
