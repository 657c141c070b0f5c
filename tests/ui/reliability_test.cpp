// The window under special files in place of a list and under many Generate and Clear cycles.
#include <QMessageBox>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <tuple>

#include "form/form1.h"
#include "form_support.h"
#include "support/test_support.h"

class TReliabilityTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TScratchFolder> Folder;
  std::unique_ptr<TForm1> Form;

  QWindow* Window() const { return Form->windowHandle(); }

  QString FocusedControl() const { return FocusedControlOf(*Form); }

  void Focus(QWidget& Control) {
    Control.setFocus(Qt::OtherFocusReason);
    QTRY_COMPARE(FocusedControl(), Control.objectName());
  }

  // Keys go through the window system, as a user's would, so shortcuts and modality apply.
  void Press(Qt::Key Key) { QTest::keyClick(Window(), Key); }
  void Type(Qt::Key Key, const QString& Text) {
    QTest::sendKeyEvent(QTest::Click, Window(), Key, Text, Qt::NoModifier);
  }

  // Generates one sentence and types "ab" after it, as a user would; gives the memo's text.
  QString SentenceAndTypedText() {
    Focus(Form->Button1);
    Press(Qt::Key_Return);
    Focus(Form->Memo1);
    Form->Memo1.moveCursor(QTextCursor::End);
    Type(Qt::Key_A, QStringLiteral("a"));
    Type(Qt::Key_B, QStringLiteral("b"));
    return Form->Memo1.toPlainText();
  }

  struct TBoxSeen {
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    QString Message;
    QString MemoWhileOpen;
  };

  // Presses Enter on Button1 and reads the error box that opens, then closes it. The box is
  // read from the event loop, so that a Generate which blocked or spun would never show it.
  TBoxSeen GenerateIntoErrorBox() {
    Focus(Form->Button1);
    TBoxSeen Seen;
    QTimer::singleShot(0, this, [&] {
      auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!Box) return;
      Seen = {Box->icon(), Box->text(), Form->Memo1.toPlainText()};
      Box->button(QMessageBox::Ok)->click();
    });
    Press(Qt::Key_Return);
    return Seen;
  }

 private slots:
  void init() {
    Folder = std::make_unique<TScratchFolder>();
    WriteLists(SmallLists());
    Form = std::make_unique<TForm1>();
    Form->show();
    QVERIFY(QTest::qWaitForWindowActive(Form.get()));
  }

  void cleanup() {
    Form.reset();
    Folder.reset();
  }

  void SpecialFileInPlaceOfAList_data() {
    QTest::addColumn<TSpecialFile>("Kind");
    QTest::addColumn<bool>("WithWriter");
    QTest::addColumn<QString>("List");
    const std::tuple<const char*, TSpecialFile, bool> Kinds[] = {
        {"FIFO", TSpecialFile::Fifo, false},
        {"FIFO with a writer", TSpecialFile::Fifo, true},
        {"/dev/zero by symlink", TSpecialFile::DevZeroBySymlink, false},
        {"folder", TSpecialFile::Folder, false}};
    for (const auto& [KindName, Kind, WithWriter] : Kinds)
      for (const char* List : ListFileNames)
        QTest::addRow("%s as %s", KindName, List) << Kind << WithWriter << QString(List);
  }
  void SpecialFileInPlaceOfAList() {
    QFETCH(TSpecialFile, Kind);
    QFETCH(bool, WithWriter);
    QFETCH(QString, List);
    const std::string ListName = List.toStdString();

    const QString Before = SentenceAndTypedText();
    QVERIFY2(Before.endsWith(QStringLiteral(".\nab")), qPrintable(Before));

    QVERIFY(MakeSpecialFile(Kind, ListName));
    std::unique_ptr<TFifoWriter> Writer;
    if (WithWriter) {
      Writer = std::make_unique<TFifoWriter>(ListName);
      QVERIFY(Writer->Descriptor >= 0);
    }
    const auto [Icon, Message, MemoWhileOpen] = GenerateIntoErrorBox();

    QCOMPARE(Icon, QMessageBox::Critical);
    QCOMPARE(Message, QStringLiteral("File access denied."));
    QCOMPARE(MemoWhileOpen, Before);
    QCoreApplication::processEvents();
    QCOMPARE(Form->Memo1.toPlainText(), Before);

    // With the list a plain file again, the same window generates on the next Enter.
    Writer.reset();
    std::filesystem::remove_all(ListName);
    WriteLists(SmallLists());
    Form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form.get()));
    QTRY_COMPARE(FocusedControl(), QStringLiteral("Button1"));
    Press(Qt::Key_Return);
    QTRY_VERIFY(Form->Memo1.toPlainText().startsWith(Before + u'\n'));
    QCOMPARE(Form->Memo1.document()->blockCount(), 3);
    QVERIFY(Form->Memo1.document()->lastBlock().text().endsWith(u'.'));
  }

  void EmptyListStopsGenerate_data() {
    QTest::addColumn<QString>("List");
    QTest::addColumn<QByteArray>("Bytes");
    QTest::addColumn<QString>("Expected");
    const QString Plain = QStringLiteral("Файлът %1 не съдържа нито един запис.");
    const QString LineFeeds = QStringLiteral(
        "Файлът %1 не съдържа нито един запис: редовете му завършват с LF вместо с CR LF.");
    QTest::newRow("empty file") << QStringLiteral("opred.txt") << QByteArray()
                                << Plain.arg(u"opred.txt");
    QTest::newRow("comments only")
        << QStringLiteral("sasht.txt") << QByteArray(Cp1251(";съществителни\r\n;още\r\n").c_str())
        << Plain.arg(u"sasht.txt");
    QTest::newRow("LF-only lines behind a comment")
        << QStringLiteral("dopul.txt")
        << QByteArray(Cp1251(";допълнения\nв гората\nнад града\n").c_str())
        << LineFeeds.arg(u"dopul.txt");
  }
  void EmptyListStopsGenerate() {
    QFETCH(QString, List);
    QFETCH(QByteArray, Bytes);
    QFETCH(QString, Expected);

    const QString Before = SentenceAndTypedText();
    QVERIFY2(Before.endsWith(QStringLiteral(".\nab")), qPrintable(Before));

    WriteFile(List.toStdString(), std::string_view(Bytes.constData(), Bytes.size()));
    const auto [Icon, Message, MemoWhileOpen] = GenerateIntoErrorBox();

    QCOMPARE(Icon, QMessageBox::Critical);
    QCOMPARE(Message, Expected);
    QCOMPARE(MemoWhileOpen, Before);
    QCoreApplication::processEvents();
    QCOMPARE(Form->Memo1.toPlainText(), Before);
  }

  void GenerateAndClearLeaveNoDescriptor() {
    Form->SpinEdit1.SetText(QStringLiteral("100"));
    Focus(Form->Button1);
    const auto Cycle = [&] {
      Press(Qt::Key_Return);
      QCoreApplication::processEvents();
      QCOMPARE(Form->Memo1.document()->blockCount(), 101);
      QCOMPARE(SentenceLines(Form->Memo1), 100);
      Press(Qt::Key_Escape);
      QCoreApplication::processEvents();
      QVERIFY(Form->Memo1.toPlainText().isEmpty());
    };
    // The first cycle may open what Qt keeps open for good, such as font files.
    Cycle();
    const int Descriptors = OpenDescriptorCount();
    for (int Round = 0; Round < 200 && !QTest::currentTestFailed(); ++Round) Cycle();
    QCOMPARE(OpenDescriptorCount(), Descriptors);
  }
};

QTEST_MAIN(TReliabilityTest)
#include "reliability_test.moc"
