// The window under special files in place of a list and under many Generate and Clear cycles.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QDir>
#include <QMessageBox>
#include <QTest>
#include <QTextBlock>
#include <QWindow>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>

#include "core/empty_list.h"
#include "form/form1.h"
#include "form_support.h"
#include "runtime/in_out_error.h"
#include "support/test_support.h"
#include "words/words.h"

enum class TActiveWindow { Form, Other, None };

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
    QString Details;
    QString MemoWhileOpen;
    QWidget* Parent = nullptr;
    QWindow* TransientParent = nullptr;
  };

  // Runs Press and reads the error box it opens, then closes it. The box is read from the event
  // loop, so that a Generate which blocked or spun would never show it.
  std::optional<TBoxSeen> ErrorBoxAfter(const std::function<void()>& Press) {
    std::optional<TBoxSeen> Seen;
    const bool Read = ReadWindowAfter<QMessageBox>(&ModalBox, Press, [&](QMessageBox& Box) {
      Seen = TBoxSeen{Box.icon(),
                      Box.text(),
                      Box.informativeText(),
                      Form->Memo1.toPlainText(),
                      Box.parentWidget(),
                      Box.windowHandle() ? Box.windowHandle()->transientParent() : nullptr};
      Box.button(QMessageBox::Ok)->click();
    });
    return Read ? Seen : std::nullopt;
  }

  // Presses Enter on Button1 and reads the error box that opens.
  std::optional<TBoxSeen> GenerateIntoErrorBox() {
    Focus(Form->Button1);
    return ErrorBoxAfter([this] { Press(Qt::Key_Return); });
  }

  // The folder the box names: the working folder, as the system spells it.
  QString WorkingFolder() const {
    return QDir::toNativeSeparators(
        QString::fromStdString(std::filesystem::canonical(Folder->Path).string()));
  }

  // The box is the form's, whichever window was active when the press came.
  void ExpectOnTheForm(const TBoxSeen& Seen) {
    QCOMPARE(Seen.Parent, Form.get());
    QCOMPARE(Seen.TransientParent, Window());
  }

  // The box of Error over the form, naming the working folder, with the memo as it was, Before,
  // while the box was open and after.
  void ExpectErrorBox(const std::optional<TBoxSeen>& Seen, const std::exception_ptr& Error,
                      const QString& Before) {
    QVERIFY(Seen);
    QCOMPARE(Seen->Icon, QMessageBox::Critical);
    const TErrorText Expected = ErrorWords(Error);
    QCOMPARE(Seen->Message, Expected.Message);
    QCOMPARE(Seen->Details, Expected.Details);
    QVERIFY2(Seen->Details.contains(WorkingFolder()), qPrintable(Seen->Details));
    QCOMPARE(Seen->MemoWhileOpen, Before);
    ExpectOnTheForm(*Seen);
    QCoreApplication::processEvents();
    QCOMPARE(Form->Memo1.toPlainText(), Before);
  }

 private slots:
  void init() {
    // An init that failed skips cleanup: the folder it left goes first, or its end would take
    // the working folder back from under the new one.
    Form.reset();
    Folder.reset();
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
    if (const char* Missing = SpecialFileMissing(Kind)) QSKIP(Missing);

    const QString Before = SentenceAndTypedText();
    QVERIFY2(Before.endsWith(QStringLiteral(".\nab")), qPrintable(Before));

    QVERIFY(MakeSpecialFile(Kind, ListName));
    std::unique_ptr<TFifoWriter> Writer;
    if (WithWriter) {
      Writer = std::make_unique<TFifoWriter>(ListName);
      QVERIFY(Writer->Descriptor >= 0);
    }
    // A denied access, of that list.
    ExpectErrorBox(GenerateIntoErrorBox(),
                   std::make_exception_ptr(InOutErrorFromErrno(EACCES, ListName)), Before);
    if (QTest::currentTestFailed()) return;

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
    QTest::addColumn<bool>("LineFeedsAlone");
    QTest::newRow("empty file") << QStringLiteral("opred.txt") << QByteArray() << false;
    QTest::newRow("comments only")
        << QStringLiteral("sasht.txt") << QByteArray(Cp1251(";съществителни\r\n;още\r\n").c_str())
        << false;
    QTest::newRow("LF-only lines behind a comment")
        << QStringLiteral("dopul.txt")
        << QByteArray(Cp1251(";допълнения\nв гората\nнад града\n").c_str()) << true;
  }
  void EmptyListStopsGenerate() {
    QFETCH(QString, List);
    QFETCH(QByteArray, Bytes);
    QFETCH(bool, LineFeedsAlone);

    const QString Before = SentenceAndTypedText();
    QVERIFY2(Before.endsWith(QStringLiteral(".\nab")), qPrintable(Before));

    WriteFile(List.toStdString(), std::string_view(Bytes.constData(), Bytes.size()));
    // That list is empty, for that cause.
    ExpectErrorBox(GenerateIntoErrorBox(),
                   std::make_exception_ptr(EEmptyList(List.toStdString(), LineFeedsAlone)), Before);
  }

  // A list the reader refuses for its bytes stops Generate with a box of its cause; so does a
  // file that never ends, where Generate would otherwise never come back to show one.
  void RefusedListStopsGenerate_data() {
    QTest::addColumn<QString>("List");
    QTest::addColumn<QByteArray>("Bytes");  // none for the file that never ends
    QTest::addColumn<TInOutCause>("Cause");
    QTest::newRow("UTF-16 as Notepad saves it")
        << QStringLiteral("skaz.txt")
        << QByteArray::fromStdString(Utf16WithMark(u";сказуеми\r\nвижда\r\nчете\r\n"))
        << TInOutCause::Utf16;
    QTest::newRow("/proc/self/pagemap by symlink")
        << QStringLiteral("opred.txt") << QByteArray() << TInOutCause::Endless;
  }
  void RefusedListStopsGenerate() {
    QFETCH(QString, List);
    QFETCH(QByteArray, Bytes);
    QFETCH(TInOutCause, Cause);
    const std::string ListName = List.toStdString();

    const QString Before = SentenceAndTypedText();
    QVERIFY2(Before.endsWith(QStringLiteral(".\nab")), qPrintable(Before));

    if (Bytes.isEmpty()) {
      if (const char* Missing = SpecialFileMissing(TSpecialFile::EndlessBySymlink)) QSKIP(Missing);
      QVERIFY(MakeSpecialFile(TSpecialFile::EndlessBySymlink, ListName));
    } else {
      WriteFile(ListName, std::string_view(Bytes.constData(), Bytes.size()));
    }
    ExpectErrorBox(GenerateIntoErrorBox(),
                   std::make_exception_ptr(InOutErrorOfList(Cause, ListName)), Before);
  }

  // A screen reader presses the button through its action, whichever window is active then, or
  // none is: the box still belongs to the form and says the file and the folder.
  void ErrorBoxBelongsToTheForm_data() {
    QTest::addColumn<TActiveWindow>("Active");
    QTest::newRow("Enter on the active form") << TActiveWindow::Form;
    QTest::newRow("screen reader's press, another window active") << TActiveWindow::Other;
    QTest::newRow("screen reader's press, no window active") << TActiveWindow::None;
  }
  void ErrorBoxBelongsToTheForm() {
    QFETCH(TActiveWindow, Active);
    std::filesystem::remove("opred.txt");
    QWidget Other;
    if (Active != TActiveWindow::Form) {
      Other.show();
      QVERIFY(QTest::qWaitForWindowActive(&Other));
    }
    if (Active == TActiveWindow::None) {
      Other.hide();
      QTRY_VERIFY(!QApplication::activeWindow());
    }
    QAccessibleInterface* Button = QAccessible::queryAccessibleInterface(&Form->Button1);
    QVERIFY(Button && Button->actionInterface());
    const std::optional<TBoxSeen> Seen =
        Active == TActiveWindow::Form ? GenerateIntoErrorBox() : ErrorBoxAfter([&] {
          Button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        });

    QVERIFY(Seen);
    const TErrorText Expected =
        ErrorWords(std::make_exception_ptr(InOutErrorFromErrno(ENOENT, "opred.txt")));
    QCOMPARE(Seen->Message, Expected.Message);
    QCOMPARE(Seen->Details, Expected.Details);
    QVERIFY2(Seen->Details.contains(WorkingFolder()), qPrintable(Seen->Details));
    ExpectOnTheForm(*Seen);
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
