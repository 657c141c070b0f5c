// The push button: a caption with its access letter, Default, Cancel and OnClick.
#include "widgets/button.h"

#include <QApplication>
#include <QKeyEvent>

#include "widgets/application.h"
#include "widgets/spin_edit.h"

TButton::TButton(QWidget* Parent) : QPushButton(Parent) {
  connect(this, &QPushButton::clicked, this, &TButton::Click);
  connect(&CapitalAccess, &QShortcut::activated, this, &QAbstractButton::animateClick);
}

void TButton::SetCaption(const QString& Caption) {
  setText(Caption);
  const QKeySequence Mnemonic = QKeySequence::mnemonic(Caption);
  CapitalAccess.setKey(Mnemonic.isEmpty() ? QKeySequence()
                                          : QKeySequence(Mnemonic[0].toCombined() | Qt::SHIFT));
}

QChar TButton::AccessLetter() const {
  const QString Caption = text();
  for (qsizetype At = 0; At + 1 < Caption.size(); ++At) {
    if (Caption[At] != u'&') continue;
    if (Caption[At + 1] != u'&') return Caption[At + 1];
    ++At;
  }
  return {};
}

void TButton::SetDefault(bool IsDefault) { setDefault(IsDefault); }

void TButton::keyPressEvent(QKeyEvent* Event) {
  // Enter belongs to the form, which presses the focused button only without modifiers.
  if (Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter) {
    Event->ignore();
    return;
  }
  QPushButton::keyPressEvent(Event);
}

void TButton::Click() {
  // An access letter presses the button without taking the focus from a count being typed;
  // settle that count first, as leaving the control would.
  for (QWidget* Focused = QApplication::focusWidget(); Focused; Focused = Focused->parentWidget())
    if (auto* Count = qobject_cast<TSpinEdit*>(Focused)) Count->CommitText();
  if (!OnClick) return;
  // Exceptions must not unwind through Qt's event loop.
  try {
    OnClick(this);
  } catch (...) {
    HandleException(std::current_exception());
  }
}
