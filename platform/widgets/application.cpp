// The application object and the default exception handler with its error box.
#include "widgets/application.h"

#include <QFileInfo>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QStringDecoder>

QString TitleFromFileName(const QString& FileName) {
  QString Title = QFileInfo(FileName).fileName();
  if (const qsizetype Dot = Title.indexOf(u'.'); Dot >= 0) Title.truncate(Dot);
  return Title.left(1) + Title.mid(1).toLower();
}

std::string MessageWithFullStop(std::string_view Message) {
  std::string Text(Message);
  if (!Text.empty() && static_cast<unsigned char>(Text.back()) > '.') Text += '.';
  return Text;
}

namespace {

std::string MessageOf(std::exception_ptr Error) {
  try {
    std::rethrow_exception(Error);
  } catch (const std::exception& Exception) {
    return Exception.what();
  } catch (...) {
    return "Unknown exception";
  }
}

}  // namespace

void HandleException(std::exception_ptr Error) {
  // Messages are platform text, Windows-1251 like everything else.
  QStringDecoder Decoder("windows-1251");
  const std::string Message = MessageWithFullStop(MessageOf(Error));
  QMessageBox Box(QMessageBox::Critical, TitleFromFileName(QCoreApplication::applicationFilePath()),
                  Decoder.decode(QByteArrayView(Message.data(), Message.size())), QMessageBox::Ok,
                  QApplication::activeWindow());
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
