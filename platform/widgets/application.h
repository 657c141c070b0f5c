// The application object and the default exception handler with its error box.
#pragma once

#include <QApplication>
#include <QString>
#include <QTranslator>
#include <exception>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "widgets/font_configuration.h"
#include "widgets/form.h"

// The title the error box carries: the program file's name without its folder, cut at its
// first ".", with every character after the first in lower case.
QString TitleFromFileName(const QString& FileName);

// The error text as the box shows it: a "." is added unless the message is empty or its last
// byte is "." or below.
std::string MessageWithFullStop(std::string_view Message);

// What an error box says: the message, and below it the details and the advice.
struct TErrorText {
  QString Message;
  QString Details;
};

// The error's own message as the box shows it, with its full stop, and no details: what the box
// says of an error that the program gives no words for.
TErrorText PlatformErrorText(std::exception_ptr Error);

// Shows the error carried by Error in the modal error box, which belongs to the window of the
// control the error came from, Sender; returns once the box is closed. The box says what that
// window's form words the error as (TForm::ErrorWording), else the error's own message.
void HandleException(std::exception_ptr Error, QWidget* Sender);

// Shows Text whole, as plain text, in a box over Form, from the event loop: once the form that is
// being shown has come up. Text that is empty shows nothing.
void ShowMessageOver(QWidget& Form, const QString& Text);

class TApplication {
 public:
  TApplication(int& argc, char** argv);

  // The first form created becomes the main form; closing it ends Run.
  template <class TFormClass>
  TFormClass& CreateForm() {
    auto Form = std::make_unique<TFormClass>();
    TFormClass& Created = *Form;
    Forms.push_back(std::move(Form));
    return Created;
  }

  int Run();

 private:
  // Made before Qt, so that the font configuration is read while Qt connects to the display.
  TFontConfiguration FontConfiguration;
  QApplication Qt;
  QTranslator QtTexts;  // Qt's own texts in the window's language
  std::vector<std::unique_ptr<TForm>> Forms;
};
