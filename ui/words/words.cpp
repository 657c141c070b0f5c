// The texts the program composes for a person, in UTF-8 (words.h names where the others are).
#include "words/words.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStringList>
#include <cstdint>
#include <limits>

#include "core/empty_list.h"
#include "runtime/in_out_error.h"
#include "runtime/standard_stream.h"
#include "widgets/platform_text.h"

namespace {

// The largest seed, 2^64 - 1, as the terminal's texts name it.
QString SeedLimit() { return QString::number(std::numeric_limits<std::uint64_t>::max()); }

// A list not found is nearly always a start in a folder without the lists.
QString MissingFileAdvice() {
  // Only InOutErrorWords uses this advice, and only for the NotFound cause; the names of the four
  // lists are written out here as literals.
  return QStringLiteral(
      "Програмата чете четирите си списъка с думи от папката, в която е стартирана. Стартирайте "
      "я в папка, в която има файловете opred.txt, skaz.txt, sasht.txt и dopul.txt, или, ако е "
      "инсталирана, от менюто на работния плот: тогава тя работи с вашата лична папка със "
      "списъци.");
}

// Editors that save Windows-1251 keep Unix line ends unless told otherwise.
QString LineFeedFix() {
  // Only EmptyListWords uses this fix, and only when the empty list's lines were found to end in
  // LF alone.
  return QStringLiteral(
      "Запишете файла в кодировка UTF-8 или в Windows-1251 със знаци за край на ред CR LF, "
      "както в Windows.");
}

// Notepad's "Unicode" is UTF-16, which takes two bytes for every character, the line ends too.
QString Utf16Fix() {
  // Chosen only for the Utf16 cause, whose meaning line already says the file is UTF-16.
  return QStringLiteral(
      "Запишете файла в кодировка UTF-8: в Notepad я изберете в полето за кодиране, когато "
      "записвате файла.");
}

// A file kept online only comes back with the network and its client, or stays for good.
QString OnlineOnlyFix() {
  // Chosen only for the OnlineOnly cause; the meaning line before it carries the system's number.
  return QStringLiteral(
      "Свържете се с интернет и проверете дали OneDrive работи, после опитайте отново. За да "
      "се чете файлът и без връзка, щракнете с десния бутон върху него и изберете „Винаги да "
      "се пази на това устройство“.");
}

// What the platform's terse English message means, for a user who reads no English.
QString MeaningOf(const EInOutError& Error) {
  // Each named cause gets a fixed sentence. OnlineOnly, and every cause that leaves the switch,
  // fills the error code into %1.
  switch (Error.Cause) {
    case TInOutCause::NotFound:
      return QStringLiteral("Файлът не е намерен.");
    case TInOutCause::BadName:
      return QStringLiteral("Неправилно име на файл: пътят до файла не е верен.");
    case TInOutCause::TooManyFiles:
      return QStringLiteral(
          "Отворени са твърде много файлове. Затворете някоя програма и опитайте отново.");
    case TInOutCause::Denied:
      return QStringLiteral(
          "Достъпът до файла е отказан: нямате право да го четете или той не е обикновен файл, "
          "а например папка.");
    // The cause alone does not say why the download failed, so the system's number goes into %1 in
    // the box.
    case TInOutCause::OnlineOnly:
      return QStringLiteral(
                 "Файлът се пази само онлайн от OneDrive или друга облачна услуга и не можа да "
                 "бъде изтеглен: системна грешка номер %1.")
          .arg(Error.ErrorCode);
    case TInOutCause::Endless:
      return QStringLiteral(
          "Файлът не съобщава размера си и продължава далеч след края на всеки списък с думи, "
          "затова четенето му е спряно. Такъв е например системен файл от /proc, а не списък.");
    case TInOutCause::Utf16:
      return QStringLiteral(
          "Файлът е записан в кодировка UTF-16 (в Notepad: „Unicode“), която програмата не "
          "чете.");
    // Other leaves the switch for the generic line below. A Cause value the switch does not list
    // goes the same way.
    case TInOutCause::Other:
      break;
  }
  // The catch-all line. An ErrorCode of 5 gives the sentence ending in "номер 5.".
  return QStringLiteral("Грешка при четене на файла: системна грешка номер %1.")
      .arg(Error.ErrorCode);
}

// The commonest mistake is a program started in a folder without its files, so an error about
// a file says which one, unless its message does, and the folder it was looked up in, resolved
// now: the working folder for a bare name.
QStringList WhereTheFileWas(const EFileError& Error) {
  // An error with no file name gives no lines, so the details hold only the meaning or the advice,
  // or nothing.
  if (Error.FileName.empty()) return {};
  // absolutePath resolves a relative name against the working folder at the time of this call.
  // Opred.txt read in /home/u/lists gives the file line "opred.txt" and the folder line
  // "/home/u/lists".
  const QFileInfo File(FromPlatformText(Error.FileName));
  QStringList Lines;
  // The file line is left out when the platform's message already names the file, so the name is
  // not said twice.
  if (!Error.MessageNamesFile) Lines << QStringLiteral("Файл: ") + File.fileName();
  // toNativeSeparators gives backslashes on Windows, so the folder reads as the system writes it.
  Lines << QStringLiteral("Папка: ") + QDir::toNativeSeparators(File.absolutePath());
  return Lines;
}

// The lines, then, set apart, what to do.
QString WithAdvice(const QStringList& Lines, const QString& Advice) {
  // An empty list of lines joins to an empty string.
  QString Details = Lines.join(u'\n');
  // A blank line sets the advice apart. Empty advice adds nothing, so the details never end in a
  // blank line.
  if (!Advice.isEmpty()) Details += QStringLiteral("\n\n") + Advice;
  return Details;
}

// The message names the file as the error holds it. The details are the folder lines, plus the
// line-feed fix only when LineFeedsAlone is set.
TErrorText EmptyListWords(const EEmptyList& Error) {
  QString Message =
      QStringLiteral("Файлът %1 не съдържа нито един запис").arg(FromPlatformText(Error.FileName));
  // The clause goes before the closing full stop, so the message stays one sentence.
  if (Error.LineFeedsAlone)
    Message += QStringLiteral(": редовете му завършват с LF вместо с CR LF");
  Message += u'.';
  // The "" of the other branch becomes an empty QString, which WithAdvice skips.
  return {Message, WithAdvice(WhereTheFileWas(Error), Error.LineFeedsAlone ? LineFeedFix() : "")};
}

// The platform's message first, then its meaning in Bulgarian, the file and the folder, and what
// to do where there is something to do.
TErrorText InOutErrorWords(const EInOutError& Error) {
  // PlatformErrorText takes an exception_ptr, so a copy of Error is wrapped for it. Only its
  // Message is kept; the details below replace its own.
  const TErrorText Own = PlatformErrorText(std::make_exception_ptr(Error));
  QStringList Lines{MeaningOf(Error)};
  Lines << WhereTheFileWas(Error);
  // Only three causes carry advice. The others get their meaning line alone, and some of those
  // (TooManyFiles) already say what to do.
  const QString Advice = Error.Cause == TInOutCause::NotFound     ? MissingFileAdvice()
                         : Error.Cause == TInOutCause::Utf16      ? Utf16Fix()
                         : Error.Cause == TInOutCause::OnlineOnly ? OnlineOnlyFix()
                                                                  : QString();
  return {Own.Message, WithAdvice(Lines, Advice)};
}

// Matches "bg" alone or followed by a territory, codeset or modifier: bg_BG.UTF-8 and bg.UTF-8
// match, while "bg-BG" and "bgx" do not.
bool IsBulgarian(const QString& Locale) {
  return Locale == u"bg" || Locale.startsWith(u"bg_") || Locale.startsWith(u"bg.") ||
         Locale.startsWith(u"bg@");
}

// The caller builds both texts, and .arg is applied after the choice, so both languages must use
// the same placeholders.
QString InLanguage(TLanguage Language, const QString& English, const QString& Bulgarian) {
  return Language == TLanguage::Bulgarian ? Bulgarian : English;
}

}  // namespace

// The order of the catches matters. EEmptyList and EInOutError are passed to WhereTheFileWas as
// EFileError, so the EFileError catch must come after them or it would take them first.
TErrorText ErrorWords(std::exception_ptr Error) {
  try {
    std::rethrow_exception(Error);
  } catch (const EEmptyList& EmptyList) {
    return EmptyListWords(EmptyList);
  } catch (const EInOutError& InOutError) {
    return InOutErrorWords(InOutError);
  } catch (const EFileError& FileError) {
    // A file error of no more special kind keeps the platform's message; its details are only the
    // file and folder lines.
    return {PlatformErrorText(Error).Message, WhereTheFileWas(FileError).join(u'\n')};
  } catch (...) {
    // Any other exception, known or not, gets the platform's text whole.
    return PlatformErrorText(Error);
  }
}

QString ErrorWordsForTerminal(std::exception_ptr Error) {
  const TErrorText Text = ErrorWords(Error);
  // Each part ends in its own line end. A message "X" with empty details gives "X\n" alone.
  QString Lines = Text.Message + u'\n';
  if (!Text.Details.isEmpty()) Lines += Text.Details + u'\n';
  return Lines;
}

QString AddedSentencesWords(int Count) {
  // The plural form is fixed, so the window calls this only for more than one sentence.
  return QStringLiteral("Добавени са %1 изречения.").arg(Count);
}

QString ClearedWords() { return QStringLiteral("Текстът е изчистен."); }

TLanguage LocaleLanguage() {
  QString Locale;
  // The first variable that is set and not empty decides; the later ones are not read.
  for (const char* Variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    Locale = qEnvironmentVariable(Variable);
    if (!Locale.isEmpty()) break;
  }
#ifdef _WIN32
  // Windows sets none of them for its programs: the language of its own user interface decides.
  if (Locale.isEmpty())
    return QLocale::system().uiLanguages().value(0).startsWith(u"bg") ? TLanguage::Bulgarian
                                                                      : TLanguage::English;
#endif
  // C, POSIX and C.UTF-8 give English before LANGUAGE is looked at. LANG=C with LANGUAGE=bg gives
  // English.
  if (Locale.isEmpty() || Locale == u"C" || Locale.startsWith(u"C.") || Locale == u"POSIX")
    return TLanguage::English;
  // Only LANGUAGE's first choice counts. LANG=en_US.UTF-8 with LANGUAGE=bg:en gives Bulgarian; an
  // empty LANGUAGE leaves the locale to decide.
  const QString Preferred = qEnvironmentVariable("LANGUAGE").section(u':', 0, 0);
  return IsBulgarian(Preferred.isEmpty() ? Locale : Preferred) ? TLanguage::Bulgarian
                                                               : TLanguage::English;
}

// The ranges in both texts are literals, not PrintCountLimit and SeedLimit. A change to either
// limit must be made here too, in both languages.
QString UsageWords(TLanguage Language) {
  return InLanguage(
      Language,
      QStringLiteral(
          "Usage: rimovar [--print N]\n"
          "Composes random Bulgarian sentences from four word lists.\n"
          "\n"
          "  -p, --print N   write N sentences (1 to 1000000) to standard output, one a line,\n"
          "                  and open no window\n"
          "      --seed S    with --print, the same S (0 to 18446744073709551615) gives\n"
          "                  the same sentences from the same lists\n"
          "  -h, --help      show this help and exit\n"
          "      --version   show the version and exit\n"
          "\n"
          "Without an option rimovar opens its window; Qt's own options, such as -style\n"
          "and -platform, work for the window, and not with --print. The lists opred.txt,\n"
          "skaz.txt, sasht.txt and dopul.txt are read from the current folder; rimovar-menu\n"
          "reads them from the user's own list folder, $XDG_DATA_HOME/rimovar or\n"
          "~/.local/share/rimovar.\n"
          "More in: man rimovar\n"),
      QStringLiteral(
          "Употреба: rimovar [--print N]\n"
          "Съставя случайни изречения на български от четири списъка с думи.\n"
          "\n"
          "  -p, --print N   записва N изречения (от 1 до 1000000) в стандартния изход,\n"
          "                  по едно на ред, без да отваря прозорец\n"
          "      --seed S    с --print едно и също S (от 0 до 18446744073709551615) дава\n"
          "                  едни и същи изречения от едни и същи списъци\n"
          "  -h, --help      показва тази помощ и излиза\n"
          "      --version   показва версията и излиза\n"
          "\n"
          "Без опция rimovar отваря прозореца си; собствените опции на Qt, като -style\n"
          "и -platform, важат за прозореца, но не и с --print. Списъците opred.txt,\n"
          "skaz.txt, sasht.txt и dopul.txt се четат от текущата папка; rimovar-menu ги\n"
          "чете от личната папка със списъци, $XDG_DATA_HOME/rimovar или\n"
          "~/.local/share/rimovar.\n"
          "Повече: man rimovar\n"));
}

// RIMOVAR_VERSION is joined to the literals when compiling, so the build must define it as a
// string literal.
QString VersionWords() { return QStringLiteral("rimovar " RIMOVAR_VERSION "\n"); }

// The option is quoted as typed, so "--foo" comes out between the quotes of the chosen language.
QString UnknownOptionWords(TLanguage Language, const QString& Option) {
  return InLanguage(
             Language,
             QStringLiteral("rimovar: unknown option '%1'; rimovar --help lists the options\n"),
             QStringLiteral("rimovar: непозната опция „%1“; опциите изрежда rimovar --help\n"))
      .arg(Option);
}

// Option keeps the spelling used, -p or --print. The two .arg calls fill %1 and then %2 with the
// limit.
QString MissingCountWords(TLanguage Language, const QString& Option) {
  return InLanguage(Language, QStringLiteral("rimovar: %1 needs a count, a number from 1 to %2\n"),
                    QStringLiteral("rimovar: %1 иска брой, число от 1 до %2\n"))
      .arg(Option)
      .arg(PrintCountLimit);
}

QString MissingValueWords(TLanguage Language, const QString& Option) {
  return InLanguage(Language, QStringLiteral("rimovar: the option '%1' needs a value after it\n"),
                    QStringLiteral("rimovar: опцията „%1“ иска стойност след себе си\n"))
      .arg(Option);
}

// The two-argument .arg fills %1 and %2 in one pass, so a % inside Argument is not taken as a
// placeholder. For "-style=fusion", %2 is "-style" and appears twice.
QString ValueAfterEqualsWords(TLanguage Language, const QString& Argument, const QString& Option) {
  return InLanguage(Language,
                    QStringLiteral("rimovar: '%1': Qt takes the value of %2 as the next "
                                   "argument, as in %2 VALUE\n"),
                    QStringLiteral("rimovar: „%1“: Qt приема стойността на %2 като следващ "
                                   "аргумент, например %2 СТОЙНОСТ\n"))
      .arg(Argument, Option);
}

QString QtOptionInPrintWords(TLanguage Language, const QString& Option) {
  return InLanguage(Language,
                    QStringLiteral("rimovar: '%1' is one of Qt's options for the window, which "
                                   "--print does not open\n"),
                    QStringLiteral("rimovar: „%1“ е опция на Qt за прозореца, който --print не "
                                   "отваря\n"))
      .arg(Option);
}

QString X11OptionWords(TLanguage Language, const QString& Option, const QString& Platform) {
  return InLanguage(Language,
                    QStringLiteral("rimovar: '%1' is an option of Qt's X11 platform, xcb, and the "
                                   "window was to open on the platform %2\n"),
                    QStringLiteral("rimovar: „%1“ е опция на платформата на Qt за X11, xcb, а "
                                   "прозорецът щеше да се отвори на платформата %2\n"))
      .arg(Option, Platform);
}

// The count is quoted as typed, whether "0", "2000000" or not a number at all.
QString BadCountWords(TLanguage Language, const QString& Count) {
  return InLanguage(Language,
                    QStringLiteral("rimovar: the count '%1' is not a number from 1 to %2\n"),
                    QStringLiteral("rimovar: броят „%1“ не е число от 1 до %2\n"))
      .arg(Count)
      .arg(PrintCountLimit);
}

// %1 is SeedLimit, the same 18446744073709551615 that the usage text writes out.
QString MissingSeedWords(TLanguage Language) {
  return InLanguage(Language,
                    QStringLiteral("rimovar: --seed needs a seed, a number from 0 to %1\n"),
                    QStringLiteral("rimovar: --seed иска начално число, число от 0 до %1\n"))
      .arg(SeedLimit());
}

QString BadSeedWords(TLanguage Language, const QString& Seed) {
  return InLanguage(Language,
                    QStringLiteral("rimovar: the seed '%1' is not a number from 0 to %2\n"),
                    QStringLiteral("rimovar: началното число „%1“ не е число от 0 до %2\n"))
      .arg(Seed)
      .arg(SeedLimit());
}

QString SeedWithoutPrintWords(TLanguage Language) {
  return InLanguage(Language,
                    QStringLiteral("rimovar: --seed is given only with --print N; the window "
                                   "composes new sentences each time\n"),
                    QStringLiteral("rimovar: --seed се задава само заедно с --print N; прозорецът "
                                   "съставя всеки път нови изречения\n"));
}

// What chooses the subject, because the Bulgarian verb agrees with it. The switch has a case for
// each of the three outputs.
QString WriteErrorWords(TLanguage Language, TOutput What, int SystemError) {
  // Each Bulgarian subject takes its own form of the verb: the sentences are many, the help and
  // the version one each.
  QString Line;
  switch (What) {
    case TOutput::Help:
      Line = InLanguage(Language, QStringLiteral("the help cannot be written"),
                        QStringLiteral("помощта не може да бъде записана"));
      break;
    case TOutput::Version:
      Line = InLanguage(Language, QStringLiteral("the version cannot be written"),
                        QStringLiteral("версията не може да бъде записана"));
      break;
    case TOutput::Sentences:
      Line = InLanguage(Language, QStringLiteral("the sentences cannot be written"),
                        QStringLiteral("изреченията не могат да бъдат записани"));
      break;
  }
  // In the locale's language where the system has it (see SystemErrorText).
  const QString Reason = QString::fromStdString(SystemErrorText(SystemError));
  // The two languages put the reason and the number in opposite order, and one .arg fills all
  // three in a single pass. English with error 28 gives "rimovar: the sentences cannot be written
  // to standard output: <reason> (system error 28)".
  return InLanguage(
             Language, QStringLiteral("rimovar: %1 to standard output: %2 (system error %3)\n"),
             QStringLiteral("rimovar: %1 в стандартния изход: системна грешка номер %3 (%2)\n"))
      .arg(Line, Reason, QString::number(SystemError));
}

// The one line names both display variables and points to --print, which needs no display.
QString NoDisplayWords(TLanguage Language) {
  return InLanguage(
      Language,
      QStringLiteral("rimovar: no display to open the window on (DISPLAY and WAYLAND_DISPLAY are "
                     "unset, or name a server that cannot be reached); start it from the "
                     "desktop, or use rimovar --print N in a terminal\n"),
      QStringLiteral("rimovar: няма дисплей, на който да се отвори прозорецът (DISPLAY и "
                     "WAYLAND_DISPLAY не са зададени или сочат недостъпен сървър); стартирайте я "
                     "от работния плот или използвайте rimovar --print N в терминал\n"));
}
