// The application object and the default exception handler with its error box.
#include "widgets/application.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

#include "runtime/file_error.h"
#include "runtime/in_out_error.h"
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

namespace {

// The commonest mistake is a program started in a folder without its files, so an error about
// a file says which one, unless its message does, and the folder it was looked up in, resolved
// now: the working folder for a bare name.
QStringList WhereTheFileWas(const EFileError& Error) {
  if (Error.FileName.empty()) return {};
  const QFileInfo File(FromPlatformText(Error.FileName));
  QStringList Lines;
  if (!Error.MessageNamesFile) Lines << QStringLiteral("Файл: ") + File.fileName();
  Lines << QStringLiteral("Папка: ") + QDir::toNativeSeparators(File.absolutePath());
  return Lines;
}

// The program's advice for a file not found, when it gave one.
QString MissingFileAdvice() {
  const auto* Application = dynamic_cast<const TQtApplication*>(QCoreApplication::instance());
  return Application ? Application->MissingFileAdvice : QString();
}

// The message's meaning in Bulgarian first, for a user who reads no English, then the file and
// the folder, then, set apart, what to do.
QString DetailsOf(const EInOutError& Error) {
  QStringList Lines;
  if (!Error.Meaning.empty()) Lines << FromPlatformText(Error.Meaning);
  Lines << WhereTheFileWas(Error);
  QString Details = Lines.join(u'\n');
  const QString Advice = Error.ErrorCode == FileNotFoundCode ? MissingFileAdvice() : QString();
  if (!Advice.isEmpty()) Details += QStringLiteral("\n\n") + Advice;
  return Details;
}

struct TErrorText {
  std::string Message;
  QString Details;
};

TErrorText TextOf(std::exception_ptr Error) {
  try {
    std::rethrow_exception(Error);
  } catch (const EInOutError& InOutError) {
    return {InOutError.what(), DetailsOf(InOutError)};
  } catch (const EFileError& FileError) {
    return {FileError.what(), WhereTheFileWas(FileError).join(u'\n')};
  } catch (const std::exception& Exception) {
    return {Exception.what(), {}};
  } catch (...) {
    return {"Unknown exception", {}};
  }
}

}  // namespace

void HandleException(std::exception_ptr Error, QWidget* Sender) {
  const TErrorText Text = TextOf(Error);
  // The box belongs to the window the error came from, whichever window is active, or none, as
  // when a screen reader pressed the button: it stays over that window and goes with it.
  TMessageBox Box(QMessageBox::Critical, TitleFromFileName(QCoreApplication::applicationFilePath()),
                  FromPlatformText(MessageWithFullStop(Text.Message)), QMessageBox::Ok,
                  Sender ? Sender->window() : nullptr);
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
}

int TApplication::Run() {
  if (!Forms.empty()) Forms.front()->show();
  return QApplication::exec();
}
