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

 public:
  explicit TSpinEdit(QWidget* Parent);

  // Equal bounds mean no bounds.
  void SetMinValue(std::int32_t Bound) { MinValue = Bound; }
  void SetMaxValue(std::int32_t Bound) { MaxValue = Bound; }

  // The integer written in the text; any other text counts as MinValue.
  std::int32_t Value() const;
  // Writes NewValue, pulled into the bounds, as the text.
  void SetValue(std::int64_t NewValue);

  QString Text() const { return text(); }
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

 private:
  std::int64_t Clamped(std::int64_t Number) const;
  QString SteppedText(int Steps) const;

  std::int32_t MinValue = 0;
  std::int32_t MaxValue = 0;
};

// The integer a text holds: optional leading blanks, an optional sign and decimal digits,
// within the signed 32-bit range; nothing for any other text.
std::optional<std::int32_t> IntegerFromText(const QString& Text);
