// Which keys type into the memo and the count: Alt with a character types nothing there, while
// the access letters, the shortcuts, AltGr's characters and an input method's text still act.
#include <QInputMethodEvent>
#include <QTest>
#include <QTextBlock>
#include <memory>

#include "form/form1.h"
#include "form_support.h"
#include "support/test_support.h"

namespace {

const QString Typed = QStringLiteral("старо");

}  // namespace

class TKeysTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TScratchFolder> Lists;
  std::unique_ptr<TForm1> Form;
  int Beeps = 0;

  // Sends one key by its name: a character with any of "Alt+", "Shift+", "Ctrl+", "Keypad+" and
  // "AltGr+" (the third level, which comes as a group switch) in front, through the window
  // system as a user's key would come, so Qt's shortcuts see it first; or "IM:" and a text that
  // an input method commits.
  void Send(QString Name) {
    if (Name.startsWith(QLatin1String("IM:"))) {
      QInputMethodEvent Commit;
      Commit.setCommitString(Name.mid(3));
      QVERIFY(QApplication::focusWidget());
      QCoreApplication::sendEvent(QApplication::focusWidget(), &Commit);
      return;
    }
    const Qt::KeyboardModifiers Modifiers = TakeModifiers(Name);
    QCOMPARE(Name.size(), 1);
    const QChar Character = Name.front();
    const char Ascii = Character.toLatin1();
    const Qt::Key Key = Ascii ? QTest::asciiToKey(Ascii) : Qt::Key(Character.toUpper().unicode());
    // Ctrl with a letter carries its control character, as the window system sends it.
    const QString Text = Modifiers.testFlag(Qt::ControlModifier)
                             ? QString(QChar(Character.toUpper().unicode() - u'@'))
                             : QString(Character);
    QTest::sendKeyEvent(QTest::Click, Form->windowHandle(), Key, Text, Modifiers);
  }

 private slots:
  void init() {
    // An init that failed skips cleanup: the folder it left goes first, or its end would take
    // the working folder back from under the new one.
    Form.reset();
    Lists.reset();
    Lists = std::make_unique<TScratchFolder>();
    WriteLists({{"нов"}, {"вижда"}, {"град"}, {"нещо"}});
    Form = std::make_unique<TForm1>();
    Beeps = 0;
    Form->SpinEdit1.Beep = [this] { ++Beeps; };
    Form->show();
    QVERIFY(QTest::qWaitForWindowActive(Form.get()));
  }

  void cleanup() {
    Form.reset();
    Lists.reset();
  }

  void Keys_data() {
    QTest::addColumn<QString>("Focused");
    QTest::addColumn<QStringList>("Keys");
    // What the memo and the count hold afterwards; a null memo text is not compared, and the
    // sentences then follow the typed text.
    QTest::addColumn<QString>("Memo");
    QTest::addColumn<QString>("Count");
    QTest::addColumn<int>("Sentences");
    QTest::addColumn<int>("Beeps");
    const QString Memo1 = QStringLiteral("Memo1"), SpinEdit1 = QStringLiteral("SpinEdit1");
    const auto Row = [](const char* Name, const QString& Focused, const QStringList& Keys,
                        const QString& Memo, const QString& Count, int Sentences = 0,
                        int Beeps = 0) {
      QTest::newRow(Name) << Focused << Keys << Memo << Count << Sentences << Beeps;
    };
    // Alt with a character of no button types nothing, and the count does not beep at it.
    Row("Alt+h in Memo1", Memo1, {"Alt+h"}, Typed, "5");
    Row("Alt+h, Alt+u, Alt+q in Memo1", Memo1, {"Alt+h", "Alt+u", "Alt+q"}, Typed, "5");
    Row("Alt+Shift+Q in Memo1", Memo1, {"Alt+Shift+Q"}, Typed, "5");
    Row("Alt+1 in Memo1", Memo1, {"Alt+1"}, Typed, "5");
    Row("Alt+space in Memo1", Memo1, {"Alt+ "}, Typed, "5");
    Row("Alt+б in Memo1", Memo1, {"Alt+б"}, Typed, "5");
    Row("Alt+7 in SpinEdit1", SpinEdit1, {"Alt+7"}, Typed, "5");
    Row("Alt+keypad 7 in SpinEdit1", SpinEdit1, {"Alt+Keypad+7"}, Typed, "5");
    Row("Alt+- in SpinEdit1", SpinEdit1, {"Alt+-"}, Typed, "5");
    Row("Alt+h in SpinEdit1", SpinEdit1, {"Alt+h"}, Typed, "5");
    Row("Alt+h on Button1", "Button1", {"Alt+h"}, Typed, "5");
    // The keys that act today act as before.
    Row("h and Q in Memo1", Memo1, {"h", "Shift+Q"}, Typed + QStringLiteral("hQ"), "5");
    Row("7 in SpinEdit1", SpinEdit1, {"7"}, Typed, "57");
    Row("h in SpinEdit1 beeps", SpinEdit1, {"h"}, Typed, "5", 0, 1);
    Row("Alt+h between letters in Memo1", Memo1, {"h", "Alt+h", "u"}, Typed + QStringLiteral("hu"),
        "5");
    Row("AltGr+ł in Memo1", Memo1, {"AltGr+ł"}, Typed + u'ł', "5");
    Row("AltGr+@ in Memo1", Memo1, {"AltGr+@"}, Typed + u'@', "5");
    Row("input method in Memo1", Memo1, {"IM:ß"}, Typed + u'ß', "5");
    Row("input method in SpinEdit1", SpinEdit1, {"IM:7"}, Typed, "57");
    Row("Ctrl+Z after Alt+h in Memo1", Memo1, {"x", "Alt+h", "Ctrl+z"}, Typed, "5");
    Row("Ctrl+Z after Alt+7 in SpinEdit1", SpinEdit1, {"7", "Alt+7", "Ctrl+z"}, Typed, "5");
    Row("Alt+г in Memo1 generates", Memo1, {"Alt+г"}, QString(), "5", 5);
    Row("Alt+Shift+Г in SpinEdit1 generates", SpinEdit1, {"Alt+Shift+Г"}, QString(), "5", 5);
    Row("Alt+и in SpinEdit1 clears", SpinEdit1, {"Alt+и"}, QString(""), "5");
    Row("Alt+и then Alt+h in Memo1", Memo1, {"Alt+и", "Alt+h"}, QString(""), "5");
  }
  void Keys() {
    QFETCH(QString, Focused);
    QFETCH(QStringList, Keys);
    QFETCH(QString, Memo);
    QFETCH(QString, Count);
    QFETCH(int, Sentences);
    QFETCH(int, Beeps);
    Form->Memo1.setPlainText(Typed);
    Form->Memo1.moveCursor(QTextCursor::End);
    Form->SpinEdit1.SetText(QStringLiteral("5"));
    Form->SpinEdit1.findChild<QLineEdit*>()->end(false);
    Form->findChild<QWidget*>(Focused)->setFocus(Qt::OtherFocusReason);
    QTRY_COMPARE(FocusedControlOf(*Form), Focused);
    for (const QString& Key : Keys) Send(Key);
    QCoreApplication::processEvents();
    if (!Memo.isNull()) QCOMPARE(Form->Memo1.toPlainText(), Memo);
    if (Sentences > 0) QCOMPARE(Form->Memo1.document()->firstBlock().text(), Typed);
    QCOMPARE(SentenceLines(Form->Memo1), Sentences);
    QCOMPARE(Form->SpinEdit1.text(), Count);
    QCOMPARE(this->Beeps, Beeps);
    QCOMPARE(FocusedControlOf(*Form), Focused);
  }
};

QTEST_MAIN(TKeysTest)
#include "keys_test.moc"
