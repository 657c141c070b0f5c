// The application object and the default exception handler with its error box.
#include "widgets/application.h"

#include <QFileInfo>
#include <QLabel>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTimer>

#include "widgets/message_box.h"
#include "widgets/platform_text.h"

QString TitleFromFileName(const QString& FileName) {
  const QString Title = QFileInfo(FileName).baseName();
  return Title.left(1) + Title.mid(1).toLower();
}

std::string MessageWithFullStop(std::string_view Message) {
  std::string Text(Message);
  if (!Text.empty() && static_cast<unsigned char>(Text.back()) > '.') Text += '.';
  return Text;
}

TErrorText PlatformErrorText(std::exception_ptr Error) {
  try {
    std::rethrow_exception(Error);
  } catch (const std::exception& Exception) {
    return {FromPlatformText(MessageWithFullStop(Exception.what())), {}};
  } catch (...) {
    return {FromPlatformText(MessageWithFullStop("Unknown exception")), {}};
  }
}

namespace {

// The words of the form the error came from, if it gives any.
TErrorText TextOf(std::exception_ptr Error, QWidget* Sender) {
  const auto* Form = Sender ? qobject_cast<const TForm*>(Sender->window()) : nullptr;
  return Form && Form->ErrorWording ? Form->ErrorWording(Error) : PlatformErrorText(Error);
}

}  // namespace

void HandleException(std::exception_ptr Error, QWidget* Sender) {
  const TErrorText Text = TextOf(Error, Sender);
  // The box belongs to the window the error came from, whichever window is active, or none, as
  // when a screen reader pressed the button: it stays over that window and goes with it.
  TMessageBox Box(QMessageBox::Critical, TitleFromFileName(QCoreApplication::applicationFilePath()),
                  Text.Message, QMessageBox::Ok, Sender ? Sender->window() : nullptr);
  Box.setInformativeText(Text.Details);
  // The details name the user's folder, which is never markup; Qt 6.4 gives the details label
  // no format of its own, so it is set on the label that shows them.
  for (QLabel* Label : Box.findChildren<QLabel*>())
    if (Label->text() == Text.Details) Label->setTextFormat(Qt::PlainText);
  Box.setWindowModality(Qt::ApplicationModal);
  Box.exec();
}

void ShowMessageOver(QWidget& Form, const QString& Text) {
  if (Text.isEmpty()) return;
  // Posted, so that the box comes over a form that is up, and owned by the form, so that it goes
  // with it; the form stays usable behind it once it is closed.
  QTimer::singleShot(0, &Form, [&Form, Text] {
    auto* Box = new TMessageBox(QMessageBox::Warning,
                                TitleFromFileName(QCoreApplication::applicationFilePath()), Text,
                                QMessageBox::Ok, &Form);
    // A reason may hold a folder's name, which is the user's and never markup.
    Box->setTextFormat(Qt::PlainText);
    Box->setAttribute(Qt::WA_DeleteOnClose);
    Box->setWindowModality(Qt::WindowModal);
    Box->show();
  });
}

TApplication::TApplication(int& argc, char** argv) : Qt(argc, argv) {
  // Qt's own texts, such as the context menus and the error box's button, speak the window's
  // language whatever the locale; without Debian's translations installed they stay English.
  if (QtTexts.load(QStringLiteral("qtbase_bg"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(&QtTexts);
  // The first form lays out text as it is made.
  FontConfiguration.Wait();
}

int TApplication::Run() {
  if (!Forms.empty()) Forms.front()->show();
  return QApplication::exec();
}
