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

#include "widgets/form.h"

// The title the error box carries: the program file's name without its folder, cut at its
// first ".", with every character after the first in lower case.
QString TitleFromFileName(const QString& FileName);

// The error text as the box shows it: a "." is added unless the message is empty or its last
// byte is "." or below.
std::string MessageWithFullStop(std::string_view Message);

// Shows the error carried by Error in the modal error box, which belongs to the window of the
// control the error came from, Sender; returns once the box is closed.
void HandleException(std::exception_ptr Error, QWidget* Sender);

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
  QApplication Qt;
  QTranslator QtTexts;  // Qt's own texts in the window's language
  std::vector<std::unique_ptr<TForm>> Forms;
};
