// Tests of the window controls' own rules: titles, error texts, the count's number, the memo.
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

#include "widgets/application.h"
#include "widgets/memo.h"
#include "widgets/spin_edit.h"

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

  void AppendLeavesCaretAtEndInView() {
    TMemo Memo(nullptr);
    Memo.resize(200, 100);
    Memo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&Memo));
    for (int Line = 0; Line < 200; ++Line) Memo.Append(QString::number(Line));
    QTRY_COMPARE(Memo.textCursor().position(), Memo.document()->characterCount() - 1);
    QTRY_VERIFY(Memo.verticalScrollBar()->value() > 0);
    QVERIFY(Memo.viewport()->rect().contains(Memo.cursorRect()));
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
    QVERIFY(!Memo.document()->isUndoAvailable());
  }

  void MemoSettings() {
    TMemo Memo(nullptr);
    QCOMPARE(Memo.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(Memo.lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QVERIFY(Memo.tabChangesFocus());
    QVERIFY(!Memo.isReadOnly());
    QCOMPARE(Memo.maximumBlockCount(), 0);
  }
};

QTEST_MAIN(TWidgetsTest)
#include "widgets_test.moc"
