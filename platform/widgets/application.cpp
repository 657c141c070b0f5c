// The application object and the default exception handler with its error box.
#include "widgets/application.h"

#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QStringList>

#include "runtime/file_error.h"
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
QString WhereTheFileWas(const EFileError& Error) {
  if (Error.FileName.empty()) return {};
  const QFileInfo File(FromPlatformText(Error.FileName));
  QStringList Lines;
  if (!Error.MessageNamesFile) Lines << QStringLiteral("Файл: ") + File.fileName();
  Lines << QStringLiteral("Папка: ") + QDir::toNativeSeparators(File.absolutePath());
  return Lines.join(u'\n');
}

struct TErrorText {
  std::string Message;
  QString Details;
};

TErrorText TextOf(std::exception_ptr Error) {
  try {
    std::rethrow_exception(Error);
  } catch (const EFileError& FileError) {
    return {FileError.what(), WhereTheFileWas(FileError)};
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
  QMessageBox Box(QMessageBox::Critical, TitleFromFileName(QCoreApplication::applicationFilePath()),
                  FromPlatformText(MessageWithFullStop(Text.Message)), QMessageBox::Ok,
                  Sender ? Sender->window() : nullptr);
  Box.setInformativeText(Text.Details);
  Box.setWindowModality(Qt::ApplicationModal);
  Box.exec();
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
