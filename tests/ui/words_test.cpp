// The one table of the program's wording: what each error's box and standard error say, and the
// language the terminal speaks.
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>

#include "core/empty_list.h"
#include "runtime/in_out_error.h"
#include "words/words.h"

namespace {

// An error of each kind the words tell apart, with its data.
std::exception_ptr Raised(const QByteArray& Kind, int SystemError, const std::string& FileName) {
  // Each Kind selects one error type that the words tell apart. SystemError matters only to
  // "in_out", and "other" ignores FileName.
  if (Kind == "in_out") return std::make_exception_ptr(InOutErrorFromErrno(SystemError, FileName));
  // The second argument of EEmptyList picks the variant. True, used for "empty_lf", is the one
  // whose row expects the added advice about LF line ends.
  if (Kind == "empty") return std::make_exception_ptr(EEmptyList(FileName, false));
  if (Kind == "empty_lf") return std::make_exception_ptr(EEmptyList(FileName, true));
  // The rows expect these texts back with a full stop added, as "File is odd." and "Out of
  // memory.".
  if (Kind == "file") return std::make_exception_ptr(EFileError("File is odd", FileName, false));
  if (Kind == "other") return std::make_exception_ptr(std::runtime_error("Out of memory"));
  // Any other Kind, such as the "none" row, throws a plain int. It is no std::exception and
  // carries no text, and the rows expect "Unknown exception." with empty details for it.
  return std::make_exception_ptr(42);
}

}  // namespace

class TWordsTest : public QObject {
  Q_OBJECT

 private slots:
  // The message first, then what it means in Bulgarian, the file unless the message names it,
  // the folder it was looked up in, and, set apart, what to do.
  void ErrorWordsSayWhatAndWhere_data() {
    QTest::addColumn<QByteArray>("Kind");
    QTest::addColumn<int>("SystemError");
    QTest::addColumn<QByteArray>("FileName");
    QTest::addColumn<QString>("Message");
    QTest::addColumn<QString>("Details");  // %1 stands for the working folder
    // Only the ENOENT rows open their details with this sentence and end with Advice. The two
    // leading newlines of Advice leave an empty line before it.
    const QString NotFound = QStringLiteral("Файлът не е намерен.");
    const QString Advice = QStringLiteral(
        "\n\nПрограмата чете четирите си списъка с думи от папката, в която е стартирана. "
        "Стартирайте я в папка, в която има файловете opred.txt, skaz.txt, sasht.txt и "
        "dopul.txt, или, ако е инсталирана, от менюто на работния плот: тогава тя работи с вашата "
        "лична папка със списъци.");
    // A folder below the working one, as the system spells it: on Windows / is \ too.
    const auto Native = [](const char* Path) { return QDir::toNativeSeparators(Path); };
    const auto Add = [](const char* Name, const char* Kind, int SystemError, const char* FileName,
                        const QString& Message, const QString& Details) {
      QTest::newRow(Name) << QByteArray(Kind) << SystemError << QByteArray(FileName) << Message
                          << Details;
    };
    Add("not found, a bare name", "in_out", ENOENT, "opred.txt", "File not found.",
        NotFound + "\nФайл: opred.txt\nПапка: %1" + Advice);
    // The file line keeps only the last part of the name, and the folder line is the working
    // folder with the path's own folder joined on. With the working folder at /tmp/w, this row
    // expects the folder /tmp/w/lists.
    Add("not found, a name in a folder", "in_out", ENOENT, "lists/skaz.txt", "File not found.",
        NotFound + "\nФайл: skaz.txt\nПапка: %1" + Native("/lists") + Advice);
    // Angle brackets in the folder must come out exactly as written.
    Add("not found, a folder named like markup", "in_out", ENOENT, "<b>x</b>/skaz.txt",
        "File not found.", NotFound + "\nФайл: skaz.txt\nПапка: %1" + Native("/<b>x</b>") + Advice);
    Add("not found, a Windows-1251 name", "in_out", ENOENT, "\xF1\xEF\xE8\xF1\xFA\xEA.txt",
        "File not found.", NotFound + "\nФайл: списък.txt\nПапка: %1" + Advice);
    // With an empty name there is no file or folder to show, so the details are the not-found
    // sentence and Advice alone.
    Add("not found, no file", "in_out", ENOENT, "", "File not found.", NotFound + Advice);
    Add("invalid filename", "in_out", ENOTDIR, "opred.txt", "Invalid filename.",
        "Неправилно име на файл: пътят до файла не е верен.\nФайл: opred.txt\nПапка: %1");
    Add("too many open files", "in_out", EMFILE, "skaz.txt", "Too many open files.",
        "Отворени са твърде много файлове. Затворете някоя програма и опитайте отново.\n"
        "Файл: skaz.txt\nПапка: %1");
    Add("access denied", "in_out", EACCES, "sasht.txt", "File access denied.",
        "Достъпът до файла е отказан: нямате право да го четете или той не е обикновен файл, а "
        "например папка.\nФайл: sasht.txt\nПапка: %1");
    // EIO carries the number of a denied access, and is told apart all the same.
    Add("an I/O error of the number of a denied access", "in_out", EIO, "dopul.txt", "I/O error 5.",
        "Грешка при четене на файла: системна грешка номер 5.\nФайл: dopul.txt\nПапка: %1");
    // Any number the words don't tell apart falls to the generic text carrying that number. The
    // expected 5 and 18 hold where EIO is 5 and EXDEV is 18, as on Linux.
    Add("another errno", "in_out", EXDEV, "dopul.txt", "I/O error 18.",
        "Грешка при четене на файла: системна грешка номер 18.\nФайл: dopul.txt\nПапка: %1");
    // The message names the file itself, so the details carry only the folder.
    Add("empty list", "empty", 0, "sasht.txt", "Файлът sasht.txt не съдържа нито един запис.",
        "Папка: %1");
    Add("empty list of LF line ends", "empty_lf", 0, "dopul.txt",
        "Файлът dopul.txt не съдържа нито един запис: редовете му завършват с LF вместо с CR LF.",
        "Папка: %1\n\nЗапишете файла в кодировка UTF-8 или в Windows-1251 със знаци за край на "
        "ред CR LF, както в Windows.");
    // The name's Windows-1251 bytes must reach the message converted, as the expected text spells
    // them.
    Add("empty list, a Windows-1251 name", "empty", 0, "\xF1\xEF\xE8\xF1\xFA\xEA.txt",
        "Файлът списък.txt не съдържа нито един запис.", "Папка: %1");
    Add("another file error", "file", 0, "skaz.txt", "File is odd.", "Файл: skaz.txt\nПапка: %1");
    Add("other error", "other", 0, "", "Out of memory.", "");
    Add("no standard exception", "none", 0, "", "Unknown exception.", "");
  }
  void ErrorWordsSayWhatAndWhere() {
    QFETCH(QByteArray, Kind);
    QFETCH(int, SystemError);
    QFETCH(QByteArray, FileName);
    QFETCH(QString, Message);
    QFETCH(QString, Details);
    // A fresh temporary folder becomes the working one, so each row's expected folder is known.
    QTemporaryDir Folder;
    QVERIFY(Folder.isValid());
    const QString Before = QDir::currentPath();
    // The guard is declared after Folder, so it is destroyed first. The old working folder comes
    // back, even when a QVERIFY returns early, before the temporary folder is removed.
    const auto Back = qScopeGuard([&] { QDir::setCurrent(Before); });
    QVERIFY(QDir::setCurrent(Folder.path()));
    // The expected folder is the canonical path, with symbolic links resolved, spelled with the
    // system's separators.
    const QString Shown = QDir::toNativeSeparators(QFileInfo(Folder.path()).canonicalFilePath());
    const std::exception_ptr Error = Raised(Kind, SystemError, FileName.toStdString());

    const TErrorText Text = ErrorWords(Error);
    QCOMPARE(Text.Message, Message);
    // An empty Details column expects a null QString; otherwise %1 becomes the working folder.
    QCOMPARE(Text.Details, Details.isEmpty() ? QString() : Details.arg(Shown));
    // Standard error gets the same text, a line after the message for the details.
    const QString Terminal =
        Message + u'\n' + (Details.isEmpty() ? "" : Details.arg(Shown) + u'\n');
    QCOMPARE(ErrorWordsForTerminal(Error), Terminal);
  }

  void LanguageFromTheLocale_data() {
    QTest::addColumn<QString>("All");
    QTest::addColumn<QString>("Messages");
    QTest::addColumn<QString>("Lang");
    QTest::addColumn<QString>("Language");
    QTest::addColumn<bool>("Bulgarian");
    const auto Add = [](const char* Name, const char* All, const char* Messages, const char* Lang,
                        const char* Language, bool Bulgarian) {
      QTest::newRow(Name) << QString(All) << QString(Messages) << QString(Lang) << QString(Language)
                          << Bulgarian;
    };
    Add("nothing set", "", "", "", "", false);
    Add("LANG Bulgarian", "", "", "bg_BG.UTF-8", "", true);
    Add("LANG bare bg", "", "", "bg", "", true);
    Add("LANG English", "", "", "en_US.UTF-8", "", false);
    Add("LC_MESSAGES over LANG", "", "en_GB.UTF-8", "bg_BG.UTF-8", "", false);
    Add("LC_ALL over the rest", "bg_BG.UTF-8", "en_GB.UTF-8", "en_US", "", true);
    // A C locale from LC_ALL makes the expected result ignore the "bg" in LANGUAGE.
    Add("C locale, LANGUAGE has no say", "C.UTF-8", "", "", "bg", false);
    // Outside the C locale, LANGUAGE outranks LANG, and only its first colon-separated choice
    // decides, as the next row confirms.
    Add("LANGUAGE's first choice", "", "", "en_US.UTF-8", "bg:en", true);
    Add("LANGUAGE's first choice English", "", "", "bg_BG", "en:bg", false);
    // The language code must be exactly bg, not merely begin with it.
    Add("a language that begins like bg", "", "", "bgx_XX", "", false);
  }
  void LanguageFromTheLocale() {
    QFETCH(QString, All);
    QFETCH(QString, Messages);
    QFETCH(QString, Lang);
    QFETCH(QString, Language);
    QFETCH(bool, Bulgarian);
    const std::array<std::pair<const char*, QString>, 4> Variables{
        {{"LC_ALL", All}, {"LC_MESSAGES", Messages}, {"LANG", Lang}, {"LANGUAGE", Language}}};
    for (const auto& [Name, Value] : Variables) {
      // An empty column unsets the variable rather than setting it empty, so nothing from an
      // earlier row carries over.
      if (Value.isEmpty())
        qunsetenv(Name);
      else
        qputenv(Name, Value.toUtf8());
    }
    QCOMPARE(LocaleLanguage() == TLanguage::Bulgarian, Bulgarian);
  }
};

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TWordsTest)
#include "words_test.moc"
