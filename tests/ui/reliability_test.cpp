// The window under special files in place of a list and under many Generate and Clear cycles.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QMessageBox>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <filesystem>
#include <memory>

#include "../test_support.h"
#include "form/form1.h"
#include "form_support.h"

namespace {

enum class TSpecial { Fifo, FifoWithWriter, DevZeroBySymlink, Folder };

void WriteLists() {
  WriteFile("opred.txt", Cp1251("нов\r\nдобър.\r\n"));
  WriteFile("skaz.txt", Cp1251("вижда\r\n"));
  WriteFile("sasht.txt", Cp1251("град\r\nкнига\r\n"));
  WriteFile("dopul.txt", Cp1251("в гората\r\n"));
}

// Puts the special file in place of the list; false when the system refused to make it.
bool MakeSpecial(TSpecial Kind, const char* List) {
  std::filesystem::remove(List);
  std::error_code Error;
  switch (Kind) {
    case TSpecial::Fifo:
    case TSpecial::FifoWithWriter:
      return ::mkfifo(List, 0600) == 0;
    case TSpecial::DevZeroBySymlink:
      std::filesystem::create_symlink("/dev/zero", List, Error);
      return !Error;
    case TSpecial::Folder:
      return std::filesystem::create_directory(List, Error);
  }
  return false;
}

// A FIFO's writer who never writes, held for the length of a test.
class TWriter {
 public:
  explicit TWriter(const char* Name) : Descriptor(::open(Name, O_RDWR | O_NONBLOCK | O_CLOEXEC)) {}
  ~TWriter() {
    if (Descriptor >= 0) ::close(Descriptor);
  }
  TWriter(const TWriter&) = delete;
  TWriter& operator=(const TWriter&) = delete;
  int Descriptor;
};

}  // namespace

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

 private slots:
  void init() {
    Folder = std::make_unique<TScratchFolder>();
    WriteLists();
    Form = std::make_unique<TForm1>();
    Form->show();
    QVERIFY(QTest::qWaitForWindowActive(Form.get()));
  }

  void cleanup() {
    Form.reset();
    Folder.reset();
  }

  void SpecialFileInPlaceOfAList_data() {
    QTest::addColumn<TSpecial>("Kind");
    QTest::addColumn<QString>("List");
    const std::pair<const char*, TSpecial> Kinds[] = {
        {"FIFO", TSpecial::Fifo},
        {"FIFO with a writer", TSpecial::FifoWithWriter},
        {"/dev/zero by symlink", TSpecial::DevZeroBySymlink},
        {"folder", TSpecial::Folder}};
    for (const auto& [KindName, Kind] : Kinds)
      for (const char* List : {"opred.txt", "skaz.txt", "sasht.txt", "dopul.txt"})
        QTest::addRow("%s as %s", KindName, List) << Kind << QString(List);
  }
  void SpecialFileInPlaceOfAList() {
    QFETCH(TSpecial, Kind);
    QFETCH(QString, List);
    const std::string ListName = List.toStdString();

    // The memo holds a sentence and text the user typed after it.
    Focus(Form->Button1);
    Press(Qt::Key_Return);
    Focus(Form->Memo1);
    Form->Memo1.moveCursor(QTextCursor::End);
    Type(Qt::Key_A, QStringLiteral("a"));
    Type(Qt::Key_B, QStringLiteral("b"));
    const QString Before = Form->Memo1.toPlainText();
    QVERIFY2(Before.endsWith(QStringLiteral(".\nab")), qPrintable(Before));

    QVERIFY(MakeSpecial(Kind, ListName.c_str()));
    std::unique_ptr<TWriter> Writer;
    if (Kind == TSpecial::FifoWithWriter) {
      Writer = std::make_unique<TWriter>(ListName.c_str());
      QVERIFY(Writer->Descriptor >= 0);
    }
    Focus(Form->Button1);

    // Opened from the loop, so that a Generate which blocked or spun would never show it.
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    QString Message, MemoWhileOpen;
    QTimer::singleShot(0, this, [&] {
      auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!Box) return;
      Icon = Box->icon();
      Message = Box->text();
      MemoWhileOpen = Form->Memo1.toPlainText();
      Box->button(QMessageBox::Ok)->click();
    });
    Press(Qt::Key_Return);

    QCOMPARE(Icon, QMessageBox::Critical);
    QCOMPARE(Message, QStringLiteral("File access denied."));
    QCOMPARE(MemoWhileOpen, Before);
    QCoreApplication::processEvents();
    QCOMPARE(Form->Memo1.toPlainText(), Before);

    // With the list a plain file again, the same window generates on the next Enter.
    Writer.reset();
    std::filesystem::remove_all(ListName);
    WriteLists();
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

    // The memo holds a sentence and text the user typed after it.
    Focus(Form->Button1);
    Press(Qt::Key_Return);
    Focus(Form->Memo1);
    Form->Memo1.moveCursor(QTextCursor::End);
    Type(Qt::Key_A, QStringLiteral("a"));
    const QString Before = Form->Memo1.toPlainText();
    QVERIFY2(Before.endsWith(QStringLiteral(".\na")), qPrintable(Before));

    WriteFile(List.toStdString(), std::string_view(Bytes.constData(), Bytes.size()));
    Focus(Form->Button1);
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    QString Message, MemoWhileOpen;
    QTimer::singleShot(0, this, [&] {
      auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!Box) return;
      Icon = Box->icon();
      Message = Box->text();
      MemoWhileOpen = Form->Memo1.toPlainText();
      Box->button(QMessageBox::Ok)->click();
    });
    Press(Qt::Key_Return);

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
