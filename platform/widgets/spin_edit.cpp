// The spin edit: an integer typed as text, with arrows that step it within its bounds.
#include "widgets/spin_edit.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <algorithm>
#include <charconv>
#include <limits>
#include <system_error>

#include "widgets/alt_text.h"

std::optional<std::int32_t> IntegerFromText(const QString& Text) {
  qsizetype At = 0;
  while (At < Text.size() && (Text[At] == u' ' || Text[At] == u'\t')) ++At;
  const bool Negative = At < Text.size() && Text[At] == u'-';
  if (At < Text.size() && (Negative || Text[At] == u'+')) ++At;
  const QStringView Digits = QStringView(Text).sliced(At);
  // Only ASCII digits may follow the sign, checked before the text becomes bytes: from_chars
  // would take the minus of "+-1" as the number's own.
  const auto IsDigit = [](QChar Character) { return Character >= u'0' && Character <= u'9'; };
  if (Digits.isEmpty() || !std::all_of(Digits.begin(), Digits.end(), IsDigit)) return std::nullopt;
  // from_chars takes a minus but no plus: the minus goes along with the digits.
  const QByteArray Number = QStringView(Text).sliced(Negative ? At - 1 : At).toLatin1();
  std::int32_t Value = 0;
  const char* const End = Number.constData() + Number.size();
  const auto [Stop, Error] = std::from_chars(Number.constData(), End, Value);
  if (Stop != End) return std::nullopt;
  // However many digits a user types, a number stays a number: pulled into the bounds it gives
  // the nearer bound, as 150 does, not the count of text that is no number.
  if (Error == std::errc::result_out_of_range)
    return Negative ? std::numeric_limits<std::int32_t>::min()
                    : std::numeric_limits<std::int32_t>::max();
  if (Error != std::errc()) return std::nullopt;
  return Value;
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
  // Qt's own arrow handling tells of the step itself once it is made.
  if (QtTellsStep) return;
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
  // Refused without the beep of a refused character: the key was not meant to type.
  if (TypesWithAlt(*Event)) {
    Event->accept();
    return;
  }
  // Qt's spin box tells a screen reader of an arrow key's step on top of the text's own change;
  // stepped here, each step is told once.
  const int Steps = Event->key() == Qt::Key_Up         ? 1
                    : Event->key() == Qt::Key_Down     ? -1
                    : Event->key() == Qt::Key_PageUp   ? 10
                    : Event->key() == Qt::Key_PageDown ? -10
                                                       : 0;
  if (Steps != 0) {
    if (stepEnabled() & (Steps > 0 ? StepUpEnabled : StepDownEnabled)) stepBy(Steps);
    Event->accept();
    return;
  }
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

void TSpinEdit::mousePressEvent(QMouseEvent* Event) {
  QtTellsStep = true;
  QAbstractSpinBox::mousePressEvent(Event);
  QtTellsStep = false;
}

void TSpinEdit::mouseMoveEvent(QMouseEvent* Event) {
  QtTellsStep = true;
  QAbstractSpinBox::mouseMoveEvent(Event);
  QtTellsStep = false;
}

void TSpinEdit::focusOutEvent(QFocusEvent* Event) {
  CommitText();
  QAbstractSpinBox::focusOutEvent(Event);
}
