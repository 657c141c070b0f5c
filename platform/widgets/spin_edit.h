// The spin edit: an integer typed as text, with arrows that step it within its bounds.
#pragma once

#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <cstdint>
#include <functional>
#include <optional>

class TSpinEdit : public QAbstractSpinBox {
  Q_OBJECT
  // Qt's accessible spin box reads these for the value a screen reader announces and sets.
  // The step goes by two names: older Qt asks for stepSize, newer Qt for QSpinBox's singleStep.
  Q_PROPERTY(int value READ Count WRITE SetValue)
  Q_PROPERTY(int minimum READ MinValue)
  Q_PROPERTY(int maximum READ MaxValue)
  Q_PROPERTY(int stepSize READ StepSize)
  Q_PROPERTY(int singleStep READ StepSize)

 public:
  explicit TSpinEdit(QWidget* Parent);

  // Equal bounds mean no bounds.
  void SetMinValue(std::int32_t Bound) { LowerBound = Bound; }
  std::int32_t MinValue() const { return LowerBound; }
  void SetMaxValue(std::int32_t Bound) { UpperBound = Bound; }
  std::int32_t MaxValue() const { return UpperBound; }
  // The arrows and the Up and Down keys step by one.
  static constexpr int StepSize() { return 1; }

  // The integer written in the text; any other text counts as MinValue.
  std::int32_t Value() const;
  // Writes NewValue, pulled into the bounds, as the text.
  void SetValue(std::int64_t NewValue);
  // Value pulled into the bounds: the count Generate takes.
  std::int32_t Count() const;

  void SetText(const QString& NewText) { lineEdit()->setText(NewText); }

  // Pulls a number outside the bounds to the nearer bound, as leaving the control does.
  void CommitText();

  // Sounds when a typed character is refused; replaceable so that the refusal can be observed.
  std::function<void()> Beep = &QApplication::beep;

  void stepBy(int Steps) override;
  QValidator::State validate(QString& Input, int& Position) const override;
  void fixup(QString& Input) const override;

 protected:
  StepEnabled stepEnabled() const override;
  void keyPressEvent(QKeyEvent* Event) override;
  void focusOutEvent(QFocusEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseMoveEvent(QMouseEvent* Event) override;

 private:
  std::int64_t Clamped(std::int64_t Number) const;
  QString SteppedText(int Steps) const;
  void TellValueChange();

  std::int32_t LowerBound = 0;
  std::int32_t UpperBound = 0;
  // The count a screen reader was last told of.
  std::int32_t ToldCount = 0;
  // Set while Qt steps by a press on an arrow, which it tells of itself.
  bool QtTellsStep = false;
};

// The integer a text holds: optional leading blanks, an optional sign and decimal digits, a
// number beyond the signed 32-bit range held as the nearer end of that range; nothing for any
// other text.
std::optional<std::int32_t> IntegerFromText(const QString& Text);
