// The push button: a caption with its access letter, Default, Cancel and OnClick.
#pragma once

#include <QPushButton>
#include <QShortcut>
#include <functional>

class TButton : public QPushButton {
  Q_OBJECT

 public:
  explicit TButton(QWidget* Parent);

  void SetCaption(const QString& Caption);
  // The letter marked with "&" in the caption, in upper case, or a null QChar.
  QChar AccessLetter() const;

  void SetDefault(bool IsDefault);
  bool Default() const { return isDefault(); }
  void SetCancel(bool IsCancel) { IsCancelButton = IsCancel; }
  bool Cancel() const { return IsCancelButton; }

  std::function<void(QObject* Sender)> OnClick;

 protected:
  bool event(QEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;

 private:
  void Click();

  bool IsCancelButton = false;
  // Qt's own mnemonic is Alt+letter; the capital letter with Alt presses the button too.
  QShortcut CapitalAccess{this};
};
