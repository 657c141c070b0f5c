// The spin edit: an integer typed as text, with arrows that step it within its bounds.
#include "widgets/spin_edit.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <algorithm>
#include <limits>

std::optional<std::int32_t> IntegerFromText(const QString& Text) {
  qsizetype At = 0;
  while (At < Text.size() && (Text[At] == u' ' || Text[At] == u'\t')) ++At;
  bool Negative = false;
  if (At < Text.size() && (Text[At] == u'+' || Text[At] == u'-')) Negative = Text[At++] == u'-';
  if (At == Text.size()) return std::nullopt;
  std::int64_t Magnitude = 0;
  for (; At < Text.size(); ++At) {
    if (Text[At] < u'0' || Text[At] > u'9') return std::nullopt;
    Magnitude = Magnitude * 10 + (Text[At].unicode() - u'0');
    if (Magnitude > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) return std::nullopt;
  }
  const std::int64_t Number = Negative ? -Magnitude : Magnitude;
  if (Number > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  return static_cast<std::int32_t>(Number);
}

TSpinEdit::TSpinEdit(QWidget* Parent) : QAbstractSpinBox(Parent) {
  connect(lineEdit(), &QLineEdit::textChanged, this, &TSpinEdit::TellValueChange);
}

std::int64_t TSpinEdit::Clamped(std::int64_t Number) const {
  if (LowerBound == UpperBound) return Number;
  return std::clamp<std::int64_t>(Number, LowerBound, UpperBound);
}

std::int32_t TSpinEdit::Value() const { return IntegerFromText(text()).value_or(LowerBound); }

std::int32_t TSpinEdit::Count() const { return static_cast<std::int32_t>(Clamped(Value())); }

void TSpinEdit::TellValueChange() {
  if (Count() == ToldCount) return;
  ToldCount = Count();
  QAccessibleValueChangeEvent Change(this, ToldCount);
  QAccessible::updateAccessibility(&Change);
}

void TSpinEdit::SetValue(std::int64_t NewValue) {
  SetText(QString::number(std::clamp<std::int64_t>(Clamped(NewValue),
                                                   std::numeric_limits<std::int32_t>::min(),
                                                   std::numeric_limits<std::int32_t>::max())));
}

void TSpinEdit::CommitText() {
  QString Text = text();
  int Position = lineEdit()->cursorPosition();
  if (validate(Text, Position) == QValidator::Acceptable) return;
  fixup(Text);
  SetText(Text);
}

QString TSpinEdit::SteppedText(int Steps) const {
  return QString::number(Clamped(std::int64_t{Value()} + Steps));
}

void TSpinEdit::stepBy(int Steps) {
  SetValue(std::int64_t{Value()} + Steps);
  selectAll();
}

QAbstractSpinBox::StepEnabled TSpinEdit::stepEnabled() const {
  // An arrow is enabled when it would change the text.
  if (isReadOnly()) return StepNone;
  StepEnabled Enabled = StepNone;
  if (SteppedText(1) != text()) Enabled |= StepUpEnabled;
  if (SteppedText(-1) != text()) Enabled |= StepDownEnabled;
  return Enabled;
}

QValidator::State TSpinEdit::validate(QString& Input, int&) const {
  // A number out of bounds is pulled in by fixup when the focus leaves; any other text stands.
  const std::optional<std::int32_t> Number = IntegerFromText(Input);
  return Number && Clamped(*Number) != *Number ? QValidator::Intermediate : QValidator::Acceptable;
}

void TSpinEdit::fixup(QString& Input) const {
  if (const std::optional<std::int32_t> Number = IntegerFromText(Input))
    Input = QString::number(Clamped(*Number));
}

void TSpinEdit::keyPressEvent(QKeyEvent* Event) {
  const QString Typed = Event->text();
  const bool IsEnter = Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter;
  if (!IsEnter && (Typed.isEmpty() || Event->modifiers().testFlag(Qt::ControlModifier))) {
    QAbstractSpinBox::keyPressEvent(Event);
    return;
  }
  const QChar Character = IsEnter ? QChar(u'\r') : Typed.front();
  const bool Allowed = (Character >= u'0' && Character <= u'9') || Character == u'+' ||
                       Character == u'-' || QLocale().decimalPoint() == Character ||
                       (Character.category() == QChar::Other_Control && Character != u'\r');
  if (Allowed) {
    QAbstractSpinBox::keyPressEvent(Event);
    return;
  }
  Beep();
  Event->accept();
}

void TSpinEdit::focusOutEvent(QFocusEvent* Event) {
  CommitText();
  QAbstractSpinBox::focusOutEvent(Event);
}
