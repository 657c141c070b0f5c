// Tests of the window controls' own rules: titles, error texts, the count's number, the memo.
#include <QAccessible>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <cerrno>
#include <memory>
#include <optional>

#include "form_support.h"
#include "runtime/in_out_error.h"
#include "widgets/application.h"
#include "widgets/button.h"
#include "widgets/form.h"
#include "widgets/memo.h"
#include "widgets/spin_edit.h"

enum class TRaised { InOutError, NamingFileError, OtherError, NoException };

class TWidgetsTest : public QObject {
  Q_OBJECT

 private slots:
  void TitleFollowsFileName_data() {
    QTest::addColumn<QString>("FileName");
    QTest::addColumn<QString>("Title");
    QTest::newRow("bare name") << "/usr/bin/rimovar"
                               << "rimovar";
    QTest::newRow("capitals after the first") << "/opt/RIMOVAR"
                                              << "Rimovar";
    QTest::newRow("cut at the first dot") << "/x/Rimo.var.exe"
                                          << "Rimo";
    QTest::newRow("folder dots do not count") << "/a.b/rimovar"
                                              << "rimovar";
    QTest::newRow("first letter kept lower") << "/x/rIMOVAR.EXE"
                                             << "rimovar";
    QTest::newRow("cyrillic") << "/x/РИМОВАР"
                              << "Римовар";
  }
  void TitleFollowsFileName() {
    QFETCH(QString, FileName);
    QFETCH(QString, Title);
    QCOMPARE(TitleFromFileName(FileName), Title);
  }

  void FullStopAfterMessage_data() {
    QTest::addColumn<QByteArray>("Message");
    QTest::addColumn<QByteArray>("Shown");
    QTest::newRow("letter") << QByteArray("File not found") << QByteArray("File not found.");
    QTest::newRow("digit") << QByteArray("I/O error 32") << QByteArray("I/O error 32.");
    QTest::newRow("slash is above dot") << QByteArray("a/") << QByteArray("a/.");
    QTest::newRow("full stop") << QByteArray("Done.") << QByteArray("Done.");
    QTest::newRow("exclamation") << QByteArray("Stop!") << QByteArray("Stop!");
    QTest::newRow("comma") << QByteArray("a,") << QByteArray("a,");
    QTest::newRow("blank") << QByteArray("a ") << QByteArray("a ");
    QTest::newRow("empty") << QByteArray() << QByteArray();
    QTest::newRow("high byte") << QByteArray("\xED\xE5") << QByteArray("\xED\xE5.");
  }
  void FullStopAfterMessage() {
    QFETCH(QByteArray, Message);
    QFETCH(QByteArray, Shown);
    QCOMPARE(QByteArray::fromStdString(MessageWithFullStop(Message.toStdString())), Shown);
  }

  // Below the message, the box says in Bulgarian what an I/O error means, which file an error
  // concerns, unless the message does, and the folder the file was looked up in; for a file not
  // found, the program's advice follows, set apart. An error about no file gets no file there.
  void ErrorBoxSaysFileAndFolder_data() {
    QTest::addColumn<TRaised>("Raised");
    QTest::addColumn<int>("SystemError");
    QTest::addColumn<QByteArray>("FileName");
    QTest::addColumn<QString>("Advice");
    QTest::addColumn<QString>("Message");
    QTest::addColumn<QString>("Details");  // %1 stands for the working folder
    const QString NotFound = QStringLiteral("Файлът не е намерен.");
    const QString Advice = QStringLiteral("Стартирайте я в папката със списъците.");
    const auto Add = [](const char* Name, TRaised Raised, int SystemError, const char* FileName,
                        const QString& Given, const QString& Message, const QString& Details) {
      QTest::newRow(Name) << Raised << SystemError << QByteArray(FileName) << Given << Message
                          << Details;
    };
    Add("not found, a bare name", TRaised::InOutError, ENOENT, "opred.txt", {}, "File not found.",
        NotFound + "\nФайл: opred.txt\nПапка: %1");
    Add("not found, with the program's advice", TRaised::InOutError, ENOENT, "opred.txt", Advice,
        "File not found.", NotFound + "\nФайл: opred.txt\nПапка: %1\n\n" + Advice);
    Add("not found, a name in a folder", TRaised::InOutError, ENOENT, "lists/skaz.txt", {},
        "File not found.", NotFound + "\nФайл: skaz.txt\nПапка: %1/lists");
    Add("not found, a folder named like markup", TRaised::InOutError, ENOENT, "<b>x</b>/skaz.txt",
        {}, "File not found.", NotFound + "\nФайл: skaz.txt\nПапка: %1/<b>x</b>");
    Add("not found, a Windows-1251 name", TRaised::InOutError, ENOENT,
        "\xF1\xEF\xE8\xF1\xFA\xEA.txt", {}, "File not found.",
        NotFound + "\nФайл: списък.txt\nПапка: %1");
    Add("not found, no file", TRaised::InOutError, ENOENT, "", Advice, "File not found.",
        NotFound + "\n\n" + Advice);
    Add("invalid filename", TRaised::InOutError, ENOTDIR, "opred.txt", Advice, "Invalid filename.",
        "Неправилно име на файл: пътят до файла не е верен.\nФайл: opred.txt\nПапка: %1");
    Add("too many open files", TRaised::InOutError, EMFILE, "skaz.txt", Advice,
        "Too many open files.",
        "Отворени са твърде много файлове. Затворете някоя програма и опитайте отново.\n"
        "Файл: skaz.txt\nПапка: %1");
    Add("access denied", TRaised::InOutError, EACCES, "sasht.txt", Advice, "File access denied.",
        "Достъпът до файла е отказан: нямате право да го четете или той не е обикновен файл, а "
        "например папка.\nФайл: sasht.txt\nПапка: %1");
    Add("another errno", TRaised::InOutError, EIO, "dopul.txt", Advice, "I/O error 5.",
        "Грешка при четене на файла: системна грешка номер 5.\nФайл: dopul.txt\nПапка: %1");
    Add("file error whose message names the file", TRaised::NamingFileError, 0, "sasht.txt", Advice,
        "File sasht.txt is empty.", "Папка: %1");
    Add("other error", TRaised::OtherError, 0, "", Advice, "Out of memory.", "");
    Add("no standard exception", TRaised::NoException, 0, "", Advice, "Unknown exception.", "");
  }
  void ErrorBoxSaysFileAndFolder() {
    QFETCH(TRaised, Raised);
    QFETCH(int, SystemError);
    QFETCH(QByteArray, FileName);
    QFETCH(QString, Advice);
    QFETCH(QString, Message);
    QFETCH(QString, Details);
    QTemporaryDir Folder;
    QVERIFY(Folder.isValid());
    const QString Before = QDir::currentPath();
    const auto Back = qScopeGuard([&] { QDir::setCurrent(Before); });
    QVERIFY(QDir::setCurrent(Folder.path()));
    auto* Application = dynamic_cast<TQtApplication*>(QCoreApplication::instance());
    QVERIFY(Application);
    Application->MissingFileAdvice = Advice;
    const auto NoAdvice = qScopeGuard([&] { Application->MissingFileAdvice.clear(); });
    TForm Form;
    TButton Button(&Form);
    Button.OnClick = [&](QObject*) {
      const std::string Name = FileName.toStdString();
      switch (Raised) {
        case TRaised::InOutError:
          throw InOutErrorFromErrno(SystemError, Name);
        case TRaised::NamingFileError:
          throw EFileError("File " + Name + " is empty.", Name, true);
        case TRaised::OtherError:
          throw std::runtime_error("Out of memory");
        case TRaised::NoException:
          throw 42;
      }
    };
    Form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&Form));
    QString ShownMessage, ShownDetails;
    QWidget* Parent = nullptr;
    bool DetailsAsMarkup = false;  // a folder's name drawn as rich text
    const auto ReadBox = [&](QMessageBox& Box) {
      ShownMessage = Box.text();
      ShownDetails = Box.informativeText();
      Parent = Box.parentWidget();
      for (const QLabel* Label : Box.findChildren<QLabel*>())
        if (!ShownDetails.isEmpty() && Label->text() == ShownDetails)
          DetailsAsMarkup = Label->textFormat() != Qt::PlainText;
      Box.button(QMessageBox::Ok)->click();
    };
    const auto Click = [&] { Button.click(); };
    QVERIFY(ReadWindowAfter<QMessageBox>(&ModalBox, Click, ReadBox));
    QCOMPARE(ShownMessage, Message);
    QCOMPARE(ShownDetails, Details.isEmpty() ? QString()
                                             : Details.arg(QDir::toNativeSeparators(
                                                   QFileInfo(Folder.path()).canonicalFilePath())));
    QCOMPARE(Parent, &Form);
    QVERIFY(!DetailsAsMarkup);
  }

  void IntegerFromTheText_data() {
    QTest::addColumn<QString>("Text");
    QTest::addColumn<bool>("IsNumber");
    QTest::addColumn<int>("Number");
    QTest::newRow("digits") << "42" << true << 42;
    QTest::newRow("leading blanks") << "  42" << true << 42;
    QTest::newRow("leading tab") << "\t7" << true << 7;
    QTest::newRow("plus") << "+7" << true << 7;
    QTest::newRow("minus") << "-5" << true << -5;
    QTest::newRow("leading zeros") << "007" << true << 7;
    QTest::newRow("largest") << "2147483647" << true << 2147483647;
    QTest::newRow("smallest") << "-2147483648" << true << int(-2147483647 - 1);
    QTest::newRow("beyond largest") << "2147483648" << false << 0;
    QTest::newRow("beyond smallest") << "-2147483649" << false << 0;
    QTest::newRow("far beyond") << "99999999999999999999" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("blanks only") << "   " << false << 0;
    QTest::newRow("sign alone") << "-" << false << 0;
    QTest::newRow("two signs") << "+-1" << false << 0;
    QTest::newRow("decimal comma") << "1,5" << false << 0;
    QTest::newRow("decimal point") << "1.5" << false << 0;
    QTest::newRow("trailing blank") << "42 " << false << 0;
    QTest::newRow("blank after sign") << "- 4" << false << 0;
    QTest::newRow("hex") << "0x10" << false << 0;
    QTest::newRow("arabic-indic digit") << QStringLiteral("\u0663") << false << 0;
  }
  void IntegerFromTheText() {
    QFETCH(QString, Text);
    QFETCH(bool, IsNumber);
    QFETCH(int, Number);
    const std::optional<std::int32_t> Read = IntegerFromText(Text);
    QCOMPARE(Read.has_value(), IsNumber);
    if (IsNumber) QCOMPARE(*Read, Number);
  }

  void CountOfOtherTextIsMinValue_data() {
    QTest::addColumn<QString>("Text");
    QTest::addColumn<int>("Value");
    QTest::newRow("number inside") << "5" << 5;
    QTest::newRow("number outside stays") << "500" << 500;
    QTest::newRow("not a number") << "abc" << 3;
    QTest::newRow("beyond 32 bits") << "2147483648" << 3;
  }
  void CountOfOtherTextIsMinValue() {
    QFETCH(QString, Text);
    QFETCH(int, Value);
    TSpinEdit Count(nullptr);
    Count.SetMinValue(3);
    Count.SetMaxValue(9);
    Count.SetText(Text);
    QCOMPARE(Count.Value(), Value);
  }

  void AppendKeepsTypedLineApart_data() {
    QTest::addColumn<QString>("Typed");
    QTest::addColumn<QStringList>("Lines");
    QTest::addColumn<QString>("Text");
    QTest::newRow("empty") << "" << QStringList{"a"} << "a\n";
    QTest::newRow("empty, two") << "" << QStringList{"a", "b"} << "a\nb\n";
    QTest::newRow("typed line without break") << "typed" << QStringList{"a"} << "typed\na";
    QTest::newRow("typed line, two") << "typed" << QStringList{"a", "b"} << "typed\na\nb";
    QTest::newRow("typed line with break") << "typed\n" << QStringList{"a"} << "typed\na\n";
    QTest::newRow("empty line appended") << "" << QStringList{"", "b"} << "\nb\n";
  }
  void AppendKeepsTypedLineApart() {
    QFETCH(QString, Typed);
    QFETCH(QStringList, Lines);
    QFETCH(QString, Text);
    TMemo Memo(nullptr);
    Memo.setPlainText(Typed);
    for (const QString& Line : Lines) Memo.Append(Line);
    QCOMPARE(Memo.toPlainText(), Text);
  }

  // An append of its own, and a batch of them once the update ends, leave the caret after the
  // last line and in view at once, with no event in between; within the update it stays put.
  void AppendLeavesCaretAtEndInView_data() {
    QTest::addColumn<bool>("InOneUpdate");
    QTest::newRow("each append on its own") << false;
    QTest::newRow("all in one update") << true;
  }
  void AppendLeavesCaretAtEndInView() {
    QFETCH(bool, InOneUpdate);
    TMemo Memo(nullptr);
    Memo.resize(200, 100);
    Memo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&Memo));
    Memo.setPlainText(QStringLiteral("typed"));
    {
      std::optional<TMemo::TLinesUpdate> Update;
      if (InOneUpdate) Update.emplace(Memo);
      for (int Line = 0; Line < 200; ++Line) Memo.Append(QString::number(Line));
      QCOMPARE(Memo.textCursor().position() == 0, InOneUpdate);
    }
    QCOMPARE(Memo.textCursor().position(), Memo.document()->characterCount() - 1);
    QVERIFY(Memo.verticalScrollBar()->value() > 0);
    QVERIFY(Memo.viewport()->rect().contains(Memo.cursorRect()));
  }

  // The lines of one update are laid out together: the document reports one change for them.
  void UpdateIsOneChange() {
    TMemo Memo(nullptr);
    Memo.setPlainText(QStringLiteral("typed"));
    int Changes = 0;
    connect(Memo.document(), &QTextDocument::contentsChange, this, [&] { ++Changes; });
    {
      const TMemo::TLinesUpdate Outer(Memo);
      {
        const TMemo::TLinesUpdate Inner(Memo);
        Memo.Append(QStringLiteral("a"));
      }
      Memo.Append(QStringLiteral("b"));
      QCOMPARE(Changes, 0);
    }
    QCOMPARE(Changes, 1);
    QCOMPARE(Memo.toPlainText(), QStringLiteral("typed\na\nb"));
    Memo.Append(QStringLiteral("c"));
    QCOMPARE(Changes, 2);
  }

  void AppendsStayOutOfUndo() {
    TMemo Memo(nullptr);
    Memo.show();
    QVERIFY(QTest::qWaitForWindowActive(&Memo));
    for (int Line = 0; Line < 1000; ++Line) Memo.Append(QStringLiteral("a"));
    QCOMPARE(Memo.document()->availableUndoSteps(), 0);
    const QString Appended = Memo.toPlainText();
    QTest::keyClicks(&Memo, QStringLiteral("xyz"));
    QCOMPARE(Memo.toPlainText(), Appended + "xyz");
    QTest::keyClick(&Memo, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Memo.toPlainText(), Appended);
    QTest::keyClick(&Memo, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Memo.toPlainText(), Appended);
  }

  // Enter starts a new line with or without Shift, so the next sentence comes right under it.
  void EnterStartsALine_data() {
    QTest::addColumn<Qt::KeyboardModifiers>("Modifiers");
    QTest::newRow("enter") << Qt::KeyboardModifiers();
    QTest::newRow("shift enter") << Qt::KeyboardModifiers(Qt::ShiftModifier);
  }
  void EnterStartsALine() {
    QFETCH(Qt::KeyboardModifiers, Modifiers);
    TMemo Memo(nullptr);
    Memo.show();
    QVERIFY(QTest::qWaitForWindowActive(&Memo));
    QTest::keyClicks(&Memo, QStringLiteral("abc"));
    QTest::keyClick(&Memo, Qt::Key_Return, Modifiers);
    Memo.Append(QStringLiteral("s"));
    QCOMPARE(Memo.document()->toRawText(), QStringLiteral("abc\u2029s\u2029"));
  }

  void ClearEmptiesTypedText() {
    TMemo Memo(nullptr);
    Memo.setPlainText(QStringLiteral("typed\nmore"));
    Memo.Append(QStringLiteral("a"));
    Memo.Clear();
    QVERIFY(Memo.toPlainText().isEmpty());
    QCOMPARE(Memo.document()->blockCount(), 1);
    QCOMPARE(Memo.textCursor().position(), 0);
  }

  // One Undo after a Clear brings back all of the text, the caret at its end, and only that. A
  // second Clear of the emptied memo leaves the first one's undo standing.
  void UndoAfterClear_data() {
    QTest::addColumn<bool>("ByMenu");
    QTest::addColumn<int>("Clears");
    QTest::newRow("Ctrl+Z") << false << 1;
    QTest::newRow("context menu") << true << 1;
    QTest::newRow("Ctrl+Z after two Clears") << false << 2;
    QTest::newRow("context menu after three Clears") << true << 3;
  }
  void UndoAfterClear() {
    QFETCH(bool, ByMenu);
    QFETCH(int, Clears);
    TMemo Memo(nullptr);
    Memo.show();
    QVERIFY(QTest::qWaitForWindowActive(&Memo));
    Memo.Append(QStringLiteral("first"));
    Memo.Append(QStringLiteral("second"));
    QTest::keyClicks(&Memo, QStringLiteral("typed"));
    const QString Before = Memo.toPlainText();
    QCOMPARE(Before, QStringLiteral("first\nsecond\ntyped"));
    for (int Clear = 0; Clear < Clears; ++Clear) Memo.Clear();
    QVERIFY(Memo.toPlainText().isEmpty());
    if (ByMenu) {
      const std::unique_ptr<QMenu> Menu(Memo.createStandardContextMenu());
      QAction* Undo = nullptr;
      for (QAction* Action : Menu->actions())
        if (Action->objectName() == QLatin1String("edit-undo")) Undo = Action;
      QVERIFY(Undo);
      QVERIFY(Undo->isEnabled());
      Undo->trigger();
    } else {
      QTest::keyClick(&Memo, Qt::Key_Z, Qt::ControlModifier);
    }
    QCOMPARE(Memo.toPlainText(), Before);
    QCOMPARE(Memo.textCursor().position(), Memo.document()->characterCount() - 1);
    QVERIFY(!Memo.document()->isUndoAvailable());
  }

  // Appends drop the history, the cleared text with it, and keep what was typed since.
  void AppendAfterClearLeavesNoUndo_data() {
    QTest::addColumn<QString>("TypedAfter");
    QTest::addColumn<QString>("Text");
    QTest::newRow("nothing typed") << ""
                                   << "a\n";
    QTest::newRow("typed after the clear") << "new"
                                           << "new\na";
    QTest::newRow("typed and cleared again") << "new\x1B"
                                             << "a\n";
  }
  void AppendAfterClearLeavesNoUndo() {
    QFETCH(QString, TypedAfter);
    QFETCH(QString, Text);
    TMemo Memo(nullptr);
    Memo.show();
    QVERIFY(QTest::qWaitForWindowActive(&Memo));
    QTest::keyClicks(&Memo, QStringLiteral("typed"));
    Memo.Clear();
    QVERIFY(Memo.document()->isUndoAvailable());
    // An escape stands for a second Clear.
    for (const QChar Character : TypedAfter)
      if (Character == u'\x1B')
        Memo.Clear();
      else
        QTest::keyClicks(&Memo, QString(Character));
    Memo.Append(QStringLiteral("a"));
    QCOMPARE(Memo.toPlainText(), Text);
    QVERIFY(!Memo.document()->isUndoAvailable());
    QTest::keyClick(&Memo, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Memo.toPlainText(), Text);
  }

  // A Clear taken back keeps its text in use: the next append leaves the document as it is, where
  // rebuilding it would stall the window for as long as the memo is. A mark in the text stays put
  // through the append only when the document is not rebuilt.
  void AppendAfterUndoneClearKeepsTheDocument() {
    TMemo Memo(nullptr);
    Memo.show();
    QVERIFY(QTest::qWaitForWindowActive(&Memo));
    for (int Line = 0; Line < 50; ++Line) Memo.Append(QStringLiteral("line %1").arg(Line));
    Memo.Clear();
    QTest::keyClick(&Memo, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClicks(&Memo, QStringLiteral("typed"));
    QVERIFY(Memo.document()->isUndoAvailable());
    QTextCursor Mark(Memo.document());
    Mark.setPosition(20);
    Memo.Append(QStringLiteral("a"));
    QCOMPARE(Mark.position(), 20);
    QVERIFY(Memo.toPlainText().endsWith(QStringLiteral("line 49\ntyped\na")));
  }

  // A rebuild of the document keeps every character of the text as it was.
  void RebuildKeepsEveryCharacter_data() {
    QTest::addColumn<QString>("Line");
    QTest::newRow("no-break space") << QStringLiteral("a\u00A0b");
    QTest::newRow("line separator") << QStringLiteral("a\u2028b");
    QTest::newRow("tab") << QStringLiteral("a\tb");
  }
  void RebuildKeepsEveryCharacter() {
    QFETCH(QString, Line);
    TMemo Memo(nullptr);
    Memo.show();
    QVERIFY(QTest::qWaitForWindowActive(&Memo));
    const int Fillers = 20;
    for (int Filler = 0; Filler < Fillers; ++Filler) Memo.Append(QStringLiteral("filler"));
    Memo.Append(Line);
    // The filler lines are removed, more text than is left, so the next append rebuilds.
    QTest::keyClick(&Memo, Qt::Key_Home, Qt::ControlModifier);
    for (int Filler = 0; Filler < Fillers; ++Filler)
      QTest::keyClick(&Memo, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(&Memo, Qt::Key_Delete);
    const QTextDocument& Text = *Memo.document();
    QCOMPARE(Text.toRawText(), Line + u'\u2029');
    // A rebuild takes out the whole text and puts it back, which an append alone never does.
    bool Rebuilt = false;
    const int Before = Text.characterCount();
    connect(&Text, &QTextDocument::contentsChange, &Memo, [&](int From, int CharsRemoved, int) {
      if (From == 0 && CharsRemoved >= Before - 1) Rebuilt = true;
    });
    Memo.Append(QStringLiteral("c"));
    QCOMPARE(Text.toRawText(), Line + QStringLiteral("\u2029c\u2029"));
    QCOMPARE(Text.blockCount(), 3);
    QVERIFY(Rebuilt);
  }

  void TabMovesOn() {
    QWidget Window;
    TMemo Memo(&Window);
    QLineEdit Next(&Window);
    Window.show();
    QVERIFY(QTest::qWaitForWindowActive(&Window));
    Memo.setFocus();
    QTRY_VERIFY(Memo.hasFocus());
    QTest::keyClick(&Memo, Qt::Key_Tab);
    QTRY_VERIFY(Next.hasFocus());
    QVERIFY(Memo.toPlainText().isEmpty());
  }

  void LongLinesWrap() {
    TMemo Memo(nullptr);
    Memo.resize(200, 100);
    Memo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&Memo));
    Memo.Append(QString(20, u' ').replace(u' ', QStringLiteral("word ")));
    QCOMPARE(Memo.document()->blockCount(), 2);
    QVERIFY(Memo.document()->firstBlock().layout()->lineCount() > 1);
    QVERIFY(!Memo.horizontalScrollBar()->isVisible());
  }

  // The vertical scroll bar stands there even while everything fits.
  void ScrollBarIsThere() {
    TMemo Memo(nullptr);
    Memo.resize(200, 100);
    Memo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&Memo));
    QVERIFY(Memo.verticalScrollBar()->isVisible());
    QVERIFY(Memo.viewport()->width() < Memo.width() - Memo.verticalScrollBar()->width() + 4);
  }

  // A screen reader reads and sets the count as Generate takes it, within its bounds.
  void CountValueForScreenReaders_data() {
    QTest::addColumn<QString>("Text");
    QTest::addColumn<int>("Current");
    QTest::newRow("number inside") << "5" << 5;
    QTest::newRow("above is pulled in") << "500" << 9;
    QTest::newRow("below is pulled in") << "-4" << 3;
    QTest::newRow("not a number") << "abc" << 3;
    QTest::newRow("empty") << "" << 3;
  }
  void CountValueForScreenReaders() {
    QFETCH(QString, Text);
    QFETCH(int, Current);
    TSpinEdit Count(nullptr);
    Count.SetMinValue(3);
    Count.SetMaxValue(9);
    Count.SetText(Text);
    QAccessibleInterface* Interface = QAccessible::queryAccessibleInterface(&Count);
    QVERIFY(Interface);
    QCOMPARE(Interface->role(), QAccessible::SpinBox);
    QAccessibleValueInterface* Value = Interface->valueInterface();
    QVERIFY(Value);
    QCOMPARE(Value->currentValue().toInt(), Current);
    QCOMPARE(Value->minimumValue().toInt(), 3);
    QCOMPARE(Value->maximumValue().toInt(), 9);
    QCOMPARE(Value->minimumStepSize().toInt(), 1);
    QCOMPARE(Count.text(), Text);
  }

  void CountSetByScreenReader_data() {
    QTest::addColumn<int>("Set");
    QTest::addColumn<QString>("Text");
    QTest::newRow("inside") << 7 << "7";
    QTest::newRow("above") << 50 << "9";
    QTest::newRow("below") << 0 << "3";
  }
  void CountSetByScreenReader() {
    QFETCH(int, Set);
    QFETCH(QString, Text);
    TSpinEdit Count(nullptr);
    Count.SetMinValue(3);
    Count.SetMaxValue(9);
    Count.SetText(QStringLiteral("4"));
    QAccessible::queryAccessibleInterface(&Count)->valueInterface()->setCurrentValue(Set);
    QCOMPARE(Count.text(), Text);
  }

  // A form is announced as a window named by its caption, once it is shown, as a screen reader
  // meets it (Qt 6.11 names a window that was never shown by nothing).
  void FormIsAWindow() {
    TForm Form;
    Form.setWindowTitle(QStringLiteral("Римовар"));
    Form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&Form));
    QAccessibleInterface* Interface = QAccessible::queryAccessibleInterface(&Form);
    QVERIFY(Interface);
    QCOMPARE(Interface->role(), QAccessible::Window);
    QCOMPARE(Interface->text(QAccessible::Name), QStringLiteral("Римовар"));
  }
};

// Under the application object that carries the program's advice for the error box.
int main(int argc, char* argv[]) {
  TQtApplication Application(argc, argv);
  Application.setAttribute(Qt::AA_Use96Dpi, true);
  TWidgetsTest Test;
  QTEST_SET_MAIN_SOURCE_PATH
  return QTest::qExec(&Test, argc, argv);
}
#include "widgets_test.moc"
