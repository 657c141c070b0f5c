// Tests of the main window: layout, start-up, keyboard, the count, the commands and the error box.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <memory>

#include "form/form1.h"
#include "form_support.h"
#include "runtime/in_out_error.h"
#include "support/test_support.h"
#include "widgets/application.h"
#include "words/words.h"

namespace {

// Set into the memo before a key, so each outcome can tell whether the memo changed and whether a
// sentence came after this text.
const QString Typed = QStringLiteral("старо");

// What a key press is expected to do; Expect checks each one against the memo and the beep count.
enum class TOutcome {
  Generated,    // one sentence on the line after the typed text
  Cleared,      // the memo is empty
  Untouched,    // the memo keeps exactly the typed text
  NoCommand,    // the typed text stays first and no sentence came; the control may use the key
  NewLine,      // the memo got a line break after the typed text
  TypedLetter,  // the letter was typed into the memo
  Beeped,       // the count refused the key with a beep; the memo is untouched
};

// The lists the window generates from here: one entry each.
TListTexts OneOfEach() { return {{"нов"}, {"вижда"}, {"град"}, {"нещо"}}; }

}  // namespace

// Each private slot is one test: Qt Test runs init before it and cleanup after, so every test gets
// a fresh form in a fresh folder holding OneOfEach's lists.
class TForm1Test : public QObject {
  Q_OBJECT

 private:
  // Owns the temporary folder the lists live in; cleanup resets it last, once the working folder
  // has left it.
  std::unique_ptr<QTemporaryDir> Lists;
  QString StartDirectory;
  std::unique_ptr<TForm1> Form;
  // Counts SpinEdit1's beeps: init replaces its Beep so a refused key is counted instead of
  // sounded.
  int Beeps = 0;

  QWindow* Window() const { return Form->windowHandle(); }

  // Looks a control up by its object name, as the data tables name them.
  QWidget* Control(const QString& Name) const { return Form->findChild<QWidget*>(Name); }

  QString FocusedControl() const { return FocusedControlOf(*Form); }

  void Focus(const QString& Name) {
    Control(Name)->setFocus(Qt::OtherFocusReason);
    // Focus can arrive through the event loop, so this waits for it.
    QTRY_COMPARE(FocusedControl(), Name);
  }

  // Keys go through the window system, as a user's would, so shortcuts and modality apply.
  void Press(Qt::Key Key, const QString& Text, Qt::KeyboardModifiers Modifiers = {}) {
    // The text goes with the key because a Cyrillic letter has no ASCII key code to derive it
    // from.
    QTest::sendKeyEvent(QTest::Click, Window(), Key, Text, Modifiers);
  }
  void Press(Qt::Key Key, Qt::KeyboardModifiers Modifiers = {}) {
    QTest::keyClick(Window(), Key, Modifiers);
  }
  void Type(const QString& Text) {
    for (const QChar Character : Text) {
      const char Ascii = Character.toLatin1();
      // A Latin-1 character maps through asciiToKey; any other uses its upper-case code point as
      // the key, so "ж" is sent as key 0x0416 with text "ж", the way AccessLetters builds its
      // keys.
      const Qt::Key Key = Ascii ? QTest::asciiToKey(Ascii) : Qt::Key(Character.toUpper().unicode());
      Press(Key, QString(Character));
    }
  }

  // Presses a key by its name: "Escape", "Enter", "Tab" or a letter, each with any of "Alt+",
  // "Shift+" and "Ctrl+" in front; "click" clicks Button2 with the mouse.
  void PressNamed(QString Name) {
    // A mouse click stands in the same sequences as the keys, so UndoClear can clear by either.
    if (Name == QLatin1String("click")) {
      QTest::mouseClick(&Form->Button2, Qt::LeftButton);
      return;
    }
    const Qt::KeyboardModifiers Modifiers = TakeModifiers(Name);
    const std::pair<QLatin1String, Qt::Key> Named[] = {{QLatin1String("Escape"), Qt::Key_Escape},
                                                       {QLatin1String("Enter"), Qt::Key_Return},
                                                       {QLatin1String("Tab"), Qt::Key_Tab}};
    // Named keys are tried first; whatever is left must be a single letter.
    for (const auto& [KeyName, Key] : Named)
      if (Name == KeyName) {
        Press(Key, Modifiers);
        return;
      }
    QCOMPARE(Name.size(), 1);
    // The key code comes from the upper-case letter while the text keeps the case as written: "г"
    // sends key 0x0413 with text "г".
    Press(Qt::Key(Name.toUpper().front().unicode()), Name, Modifiers);
  }

  void TypeIntoMemo() {
    // Set rather than typed, so the text is in place without any key events; the cursor goes to
    // the end so a letter typed in the memo lands after it.
    Form->Memo1.setPlainText(Typed);
    Form->Memo1.moveCursor(QTextCursor::End);
  }

  // No press is left half done: neither button is held down once the key has been handled.
  void ExpectNoClickPending() {
    // Lets any pending release be handled first, so a button still reported down means a press
    // really was left half done.
    QCoreApplication::processEvents();
    QVERIFY(!Form->Button1.isDown());
    QVERIFY(!Form->Button2.isDown());
  }

  void Expect(TOutcome Outcome) {
    const TMemo& Memo = Form->Memo1;
    switch (Outcome) {
      // QTRY_ keeps the event loop turning until the sentence has been appended.
      case TOutcome::Generated:
        QTRY_COMPARE(Memo.document()->blockCount(), 2);
        QCOMPARE(Memo.document()->firstBlock().text(), Typed);
        QCOMPARE(SentenceLines(Memo), 1);
        break;
      case TOutcome::Cleared:
        QTRY_VERIFY(Memo.toPlainText().isEmpty());
        break;
      // These two differ only in the beep count: one for Beeped, none for Untouched.
      case TOutcome::Untouched:
      case TOutcome::Beeped:
        ExpectNoClickPending();
        QCOMPARE(Memo.toPlainText(), Typed);
        QCOMPARE(Beeps, Outcome == TOutcome::Beeped ? 1 : 0);
        break;
      case TOutcome::NoCommand:
        // Only the start is fixed, since the focused control may have used the key itself.
        ExpectNoClickPending();
        QVERIFY(Memo.toPlainText().startsWith(Typed));
        QCOMPARE(SentenceLines(Memo), 0);
        break;
      case TOutcome::NewLine:
        QCOMPARE(Memo.toPlainText(), Typed + u'\n');
        break;
      case TOutcome::TypedLetter:
        // The letter from AccessLetters' rows, typed after the text where TypeIntoMemo left the
        // cursor.
        QCOMPARE(Memo.toPlainText(), Typed + u'г');
        break;
    }
  }

 private slots:
  void init() {
    // The folder becomes the working folder before the lists are written and the form is built,
    // since both use relative names; ErrorBox checks that the form looks its lists up there.
    Lists = std::make_unique<QTemporaryDir>();
    QVERIFY(Lists->isValid());
    StartDirectory = QDir::currentPath();
    QVERIFY(QDir::setCurrent(Lists->path()));
    WriteLists(OneOfEach());
    Form = std::make_unique<TForm1>();
    Beeps = 0;
    // Replaced before any key can reach the count.
    Form->SpinEdit1.Beep = [this] { ++Beeps; };
    Form->show();
    // Keys go through the window system, so the window must be active before any test presses one.
    QVERIFY(QTest::qWaitForWindowActive(Form.get()));
  }

  void cleanup() {
    // The form goes first, while its folder still exists; the working folder moves back before the
    // temporary folder is removed.
    Form.reset();
    QDir::setCurrent(StartDirectory);
    Lists.reset();
  }

  // The same four rectangles for normal and maximized: the window's size is fixed, so maximizing
  // moves nothing.
  void Layout_data() {
    QTest::addColumn<QString>("Name");
    QTest::addColumn<QRect>("Geometry");
    QTest::addColumn<bool>("Maximized");
    for (const bool Maximized : {false, true}) {
      const char* State = Maximized ? "maximized" : "normal";
      const auto Row = [&](const char* Name, QRect Geometry) {
        QTest::addRow("%s %s", Name, State) << QString(Name) << Geometry << Maximized;
      };
      Row("Button1", QRect(0, 288, 201, 25));
      Row("Memo1", QRect(0, 0, 385, 281));
      Row("SpinEdit1", QRect(328, 288, 52, 22));
      Row("Button2", QRect(208, 288, 113, 25));
    }
  }
  void Layout() {
    QFETCH(QString, Name);
    QFETCH(QRect, Geometry);
    QFETCH(bool, Maximized);
    if (Maximized) Form->showMaximized();
    // Lets the resize from showMaximized be handled before the geometry is read.
    QCoreApplication::processEvents();
    QCOMPARE(Control(Name)->geometry(), Geometry);
  }

  void WindowSettings() {
    QCOMPARE(Form->pos(), QPoint(200, 108));
    QCOMPARE(Form->size(), QSize(387, 316));
    // Equal minimum and maximum fix the window's size.
    QCOMPARE(Form->minimumSize(), Form->maximumSize());
    QCOMPARE(Form->windowTitle(), QStringLiteral("Римовар"));
    QVERIFY(Form->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(Form->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(Form->windowFlags().testFlag(Qt::WindowSystemMenuHint));
    const QFontInfo Font(Form->font());
    QCOMPARE(Font.pointSize(), 8);
    QVERIFY(!Font.fixedPitch());
    QCOMPARE(Form->Button1.text(), QStringLiteral("&Генериране"));
    QCOMPARE(Form->Button2.text(), QStringLiteral("&Изчистване"));
    // Button1 answers Enter as the default button and Button2 answers Escape as the cancel button,
    // which EnterAndEscape exercises.
    QVERIFY(Form->Button1.Default() && !Form->Button1.Cancel());
    QVERIFY(Form->Button2.Cancel() && !Form->Button2.Default());
  }

  void ScalesWithTheScreen() {
    // The device pixels follow the screen's ratio; the layout stays in 96-dpi pixels.
    const qreal Ratio = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                            ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
                            : 1.0;
    // With QT_SCALE_FACTOR=2, for example, the window grabs as 774 by 632 device pixels and
    // Button1 as 402 by 50, while the geometry stays 387 by 316.
    QCOMPARE(Form->devicePixelRatioF(), Ratio);
    QCOMPARE(Form->grab().size(), QSize(387, 316) * Ratio);
    QCOMPARE(Form->Button1.grab().size(), QSize(201, 25) * Ratio);
  }

  void StartUp() {
    QVERIFY(Form->Memo1.toPlainText().isEmpty());
    QCOMPARE(Form->SpinEdit1.text(), QStringLiteral("1"));
    // The focus starts on Button1, so a bare Enter generates, and the count's 1 gives one
    // sentence.
    QCOMPARE(FocusedControl(), QStringLiteral("Button1"));
    Press(Qt::Key_Return);
    QCOMPARE(SentenceLines(Form->Memo1), 1);
    // One word a list: the object is the adjective and noun, or the complement.
    const QStringList Sentences = {QStringLiteral("Новият град вижда новия град.\n"),
                                   QStringLiteral("Новият град вижда нещо.\n")};
    QVERIFY2(Sentences.contains(Form->Memo1.toPlainText()), qPrintable(Form->Memo1.toPlainText()));
  }

  void TabOrder_data() {
    // The Tab cycle runs Button1, Memo1, SpinEdit1, Button2 and back to Button1; Shift+Tab walks
    // it the other way.
    QTest::addColumn<QString>("From");
    QTest::addColumn<Qt::KeyboardModifiers>("Modifiers");
    QTest::addColumn<QString>("To");
    const Qt::KeyboardModifiers Forward = Qt::NoModifier, Back = Qt::ShiftModifier;
    QTest::newRow("Tab from Button1") << "Button1" << Forward << "Memo1";
    QTest::newRow("Tab from Memo1") << "Memo1" << Forward << "SpinEdit1";
    QTest::newRow("Tab from SpinEdit1") << "SpinEdit1" << Forward << "Button2";
    QTest::newRow("Tab from Button2 wraps") << "Button2" << Forward << "Button1";
    QTest::newRow("Shift+Tab from Button1 wraps") << "Button1" << Back << "Button2";
    QTest::newRow("Shift+Tab from Button2") << "Button2" << Back << "SpinEdit1";
    QTest::newRow("Shift+Tab from SpinEdit1") << "SpinEdit1" << Back << "Memo1";
    QTest::newRow("Shift+Tab from Memo1") << "Memo1" << Back << "Button1";
  }
  void TabOrder() {
    QFETCH(QString, From);
    QFETCH(Qt::KeyboardModifiers, Modifiers);
    QFETCH(QString, To);
    // Typed text in the memo shows whether Tab was inserted there.
    TypeIntoMemo();
    Focus(From);
    Press(Qt::Key_Tab, Modifiers);
    QTRY_COMPARE(FocusedControl(), To);
    // Tab leaves the memo instead of inserting a tab, so its text is unchanged.
    QCOMPARE(Form->Memo1.toPlainText(), Typed);
  }

  void EnterAndEscape_data() {
    // Enter goes to the focused button, so on Button2 it clears instead of generating; in the memo
    // it makes a new line and in the count it is refused with a beep. Escape clears from either
    // button and does nothing in the memo or the count.
    QTest::addColumn<QString>("Focused");
    QTest::addColumn<Qt::Key>("Key");
    QTest::addColumn<Qt::KeyboardModifiers>("Modifiers");
    QTest::addColumn<TOutcome>("Outcome");
    const Qt::KeyboardModifiers None = Qt::NoModifier;
    QTest::newRow("Enter on Button1") << "Button1" << Qt::Key_Return << None << TOutcome::Generated;
    QTest::newRow("keypad Enter on Button1")
        << "Button1" << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier)
        << TOutcome::Generated;
    QTest::newRow("Escape on Button1") << "Button1" << Qt::Key_Escape << None << TOutcome::Cleared;
    QTest::newRow("Enter on Button2") << "Button2" << Qt::Key_Return << None << TOutcome::Cleared;
    QTest::newRow("Escape on Button2") << "Button2" << Qt::Key_Escape << None << TOutcome::Cleared;
    QTest::newRow("Enter in Memo1") << "Memo1" << Qt::Key_Return << None << TOutcome::NewLine;
    QTest::newRow("Escape in Memo1") << "Memo1" << Qt::Key_Escape << None << TOutcome::Untouched;
    QTest::newRow("Enter in SpinEdit1")
        << "SpinEdit1" << Qt::Key_Return << None << TOutcome::Beeped;
    QTest::newRow("Escape in SpinEdit1")
        << "SpinEdit1" << Qt::Key_Escape << None << TOutcome::Untouched;
    // Neither key does anything with Shift, Ctrl or Alt held, wherever the focus is.
    const std::pair<const char*, Qt::KeyboardModifier> Held[] = {
        {"Shift", Qt::ShiftModifier}, {"Ctrl", Qt::ControlModifier}, {"Alt", Qt::AltModifier}};
    // Four controls, three modifiers and two keys give 24 rows.
    for (const char* Focused : {"Button1", "Memo1", "SpinEdit1", "Button2"})
      for (const auto& [ModifierName, Modifier] : Held)
        for (const auto& [KeyName, Key] :
             {std::pair{"Enter", Qt::Key_Return}, std::pair{"Escape", Qt::Key_Escape}})
          QTest::addRow("%s+%s on %s", ModifierName, KeyName, Focused)
              << QString(Focused) << Key << Qt::KeyboardModifiers(Modifier) << TOutcome::NoCommand;
  }
  void EnterAndEscape() {
    QFETCH(QString, Focused);
    QFETCH(Qt::Key, Key);
    QFETCH(Qt::KeyboardModifiers, Modifiers);
    QFETCH(TOutcome, Outcome);
    TypeIntoMemo();
    Focus(Focused);
    Press(Key, Modifiers);
    Expect(Outcome);
    // Whatever the key did, the focus stays where it was.
    QCOMPARE(FocusedControl(), Focused);
  }

  void AccessLetters_data() {
    QTest::addColumn<QString>("Focused");
    QTest::addColumn<int>("Key");
    QTest::addColumn<QString>("Text");
    QTest::addColumn<Qt::KeyboardModifiers>("Modifiers");
    QTest::addColumn<TOutcome>("Outcome");
    // The key codes of the capitals Г and И, as Type would send them.
    const int G = 0x0413, I = 0x0418;
    const Qt::KeyboardModifiers None = Qt::NoModifier, Alt = Qt::AltModifier,
                                Shift = Qt::ShiftModifier, Ctrl = Qt::ControlModifier;
    QTest::newRow("Alt+г in Memo1") << "Memo1" << G << "г" << Alt << TOutcome::Generated;
    QTest::newRow("Alt+г in SpinEdit1") << "SpinEdit1" << G << "г" << Alt << TOutcome::Generated;
    QTest::newRow("Alt+г on Button2") << "Button2" << G << "г" << Alt << TOutcome::Generated;
    QTest::newRow("Alt+Г caps in Memo1") << "Memo1" << G << "Г" << Alt << TOutcome::Generated;
    QTest::newRow("Alt+Shift+Г in Memo1")
        << "Memo1" << G << "Г" << (Alt | Shift) << TOutcome::Generated;
    QTest::newRow("Alt+и in Memo1") << "Memo1" << I << "и" << Alt << TOutcome::Cleared;
    QTest::newRow("Alt+и on Button1") << "Button1" << I << "и" << Alt << TOutcome::Cleared;
    QTest::newRow("Alt+и in SpinEdit1") << "SpinEdit1" << I << "и" << Alt << TOutcome::Cleared;
    // On a button a bare letter acts as its command; in the memo it is typed, in the count it is
    // refused, and with Ctrl held it does nothing.
    QTest::newRow("г on Button1") << "Button1" << G << "г" << None << TOutcome::Generated;
    QTest::newRow("Г on Button2") << "Button2" << G << "Г" << Shift << TOutcome::Generated;
    QTest::newRow("и on Button1") << "Button1" << I << "и" << None << TOutcome::Cleared;
    QTest::newRow("И on Button2") << "Button2" << I << "И" << Shift << TOutcome::Cleared;
    QTest::newRow("г in Memo1 is typed") << "Memo1" << G << "г" << None << TOutcome::TypedLetter;
    QTest::newRow("г in SpinEdit1 is refused")
        << "SpinEdit1" << G << "г" << None << TOutcome::Beeped;
    QTest::newRow("Ctrl+г on Button1") << "Button1" << G << "г" << Ctrl << TOutcome::Untouched;
    QTest::newRow("other letter on Button1")
        << "Button1" << int(Qt::Key_U) << "u" << None << TOutcome::Untouched;
  }
  void AccessLetters() {
    QFETCH(QString, Focused);
    QFETCH(int, Key);
    QFETCH(QString, Text);
    QFETCH(Qt::KeyboardModifiers, Modifiers);
    QFETCH(TOutcome, Outcome);
    TypeIntoMemo();
    Focus(Focused);
    Press(Qt::Key(Key), Text, Modifiers);
    Expect(Outcome);
    QCOMPARE(FocusedControl(), Focused);
  }

  // Keys sent back to back, with no wait between them: each press acts at once and in order.
  void AccessLettersBackToBack_data() {
    // Starts from an empty memo, so Sentences is how many lines the whole sequence leaves: Alt+Г,
    // Alt+И, Alt+Г, Alt+Г clears after the first and leaves 2.
    QTest::addColumn<QString>("Focused");
    QTest::addColumn<QStringList>("Keys");
    QTest::addColumn<int>("Sentences");
    const QStringList FourG(4, QStringLiteral("Alt+г"));
    QTest::newRow("four Alt+Г on Button1") << "Button1" << FourG << 4;
    QTest::newRow("four Alt+Г in Memo1") << "Memo1" << FourG << 4;
    QTest::newRow("four Alt+Shift+Г in SpinEdit1")
        << "SpinEdit1" << QStringList(4, QStringLiteral("Alt+Shift+Г")) << 4;
    QTest::newRow("Alt+И then г on Button1") << "Button1" << QStringList{"Alt+и", "г"} << 1;
    QTest::newRow("Alt+Г then Escape on Button1")
        << "Button1" << QStringList{"Alt+г", "Escape"} << 0;
    QTest::newRow("Alt+Г then Alt+И in Memo1") << "Memo1" << QStringList{"Alt+г", "Alt+и"} << 0;
    QTest::newRow("Alt+И then Alt+Г in Memo1") << "Memo1" << QStringList{"Alt+и", "Alt+г"} << 1;
    QTest::newRow("Alt+Г, Alt+И, Alt+Г, Alt+Г on Button2")
        << "Button2" << QStringList{"Alt+г", "Alt+и", "Alt+г", "Alt+г"} << 2;
  }
  void AccessLettersBackToBack() {
    QFETCH(QString, Focused);
    QFETCH(QStringList, Keys);
    QFETCH(int, Sentences);
    Focus(Focused);
    // No wait between presses, so a press that took effect only later would leave the wrong count.
    for (const QString& Key : Keys) PressNamed(Key);
    QCOMPARE(SentenceLines(Form->Memo1), Sentences);
    // Each sentence line plus the empty block after the last line break; with no sentences, just
    // one empty block.
    QCOMPARE(Form->Memo1.document()->blockCount(), Sentences + 1);
    QCOMPARE(FocusedControl(), Focused);
    ExpectNoClickPending();
    // Checked again after ExpectNoClickPending has run the event loop, so no deferred press added
    // a sentence since.
    QCOMPARE(SentenceLines(Form->Memo1), Sentences);
  }

  void CountTyping_data() {
    // Refused is the number of beeps. The count takes digits, both signs and the locale's decimal
    // separator; other characters beep and are dropped, so "1a2b" leaves "12" with two beeps.
    // Backspace edits without a beep and Enter beeps.
    QTest::addColumn<QString>("Keys");
    QTest::addColumn<QString>("Text");
    QTest::addColumn<int>("Refused");
    const QString Decimal = QLocale().decimalPoint();
    QTest::newRow("digits") << "123"
                            << "123" << 0;
    QTest::newRow("signs") << "+-5"
                           << "+-5" << 0;
    QTest::newRow("decimal separator") << ("1" + Decimal + "5") << ("1" + Decimal + "5") << 0;
    QTest::newRow("latin letters") << "1a2b"
                                   << "12" << 2;
    QTest::newRow("cyrillic letter") << "7ж"
                                     << "7" << 1;
    QTest::newRow("blank") << " 7"
                           << "7" << 1;
    QTest::newRow("punctuation") << "*/="
                                 << "" << 3;
    QTest::newRow("backspace") << "12\b"
                               << "1" << 0;
    QTest::newRow("enter") << "4\r"
                           << "4" << 1;
  }
  void CountTyping() {
    QFETCH(QString, Keys);
    QFETCH(QString, Text);
    QFETCH(int, Refused);
    Focus(QStringLiteral("SpinEdit1"));
    // Emptied first, so the starting "1" doesn't stand before the typed keys.
    Form->SpinEdit1.SetText(QString());
    for (const QChar Character : Keys) {
      if (Character == u'\b')
        Press(Qt::Key_Backspace);
      else if (Character == u'\r')
        Press(Qt::Key_Return);
      else
        Type(Character);
    }
    QCOMPARE(Form->SpinEdit1.text(), Text);
    QCOMPARE(Beeps, Refused);
  }

  // Only typed keys are checked: a paste keeps "x9" whole and makes no beep.
  void CountPaste() {
    QApplication::clipboard()->setText(QStringLiteral("x9"));
    Focus(QStringLiteral("SpinEdit1"));
    Form->SpinEdit1.SetText(QString());
    Press(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(Form->SpinEdit1.text(), QStringLiteral("x9"));
    QCOMPARE(Beeps, 0);
  }

  void CountArrows_data() {
    // Arrows keep the count within 1 to 100, pulling a value from outside into range instead of
    // stepping it: 500 down gives 100, not 499, and -7 up gives 1. Text counts as 1, so up gives
    // 2.
    QTest::addColumn<QString>("Start");
    QTest::addColumn<Qt::Key>("Key");
    QTest::addColumn<int>("Presses");
    QTest::addColumn<QString>("Text");
    QTest::newRow("up from 1") << "1" << Qt::Key_Up << 1 << "2";
    QTest::newRow("down from 2") << "2" << Qt::Key_Down << 1 << "1";
    QTest::newRow("down stops at 1") << "1" << Qt::Key_Down << 3 << "1";
    QTest::newRow("up stops at 100") << "99" << Qt::Key_Up << 3 << "100";
    QTest::newRow("down from 500 is pulled in") << "500" << Qt::Key_Down << 1 << "100";
    QTest::newRow("up from -7 is pulled in") << "-7" << Qt::Key_Up << 1 << "1";
    QTest::newRow("down from 99999999999") << "99999999999" << Qt::Key_Down << 1 << "100";
    QTest::newRow("up from text counts from 1") << "abc" << Qt::Key_Up << 1 << "2";
    QTest::newRow("up to 100") << "1" << Qt::Key_Up << 99 << "100";
  }
  void CountArrows() {
    QFETCH(QString, Start);
    QFETCH(Qt::Key, Key);
    QFETCH(int, Presses);
    QFETCH(QString, Text);
    Focus(QStringLiteral("SpinEdit1"));
    Form->SpinEdit1.SetText(Start);
    // this-> reaches the member function, which the loop variable's name hides.
    for (int Press = 0; Press < Presses; ++Press) this->Press(Key);
    QCOMPARE(Form->SpinEdit1.text(), Text);
  }

  void CountArrowButtons() {
    // The arrow buttons step like the keys.
    TSpinEdit& Count = Form->SpinEdit1;
    // The up button's strip: 14 pixels in from the right, upper half. At the 52 by 22 size Layout
    // checks, that is QRect(38, 1, 12, 9), centred on (43, 5).
    const QRect Up = QRect(Count.width() - 14, 1, 12, Count.height() / 2 - 2);
    QTest::mouseClick(&Count, Qt::LeftButton, {}, Up.center());
    QCOMPARE(Count.text(), QStringLiteral("2"));
  }

  void CountLeftByFocus_data() {
    // Leaving the count settles a number into 1 to 100, even past 32 bits, and accepts blanks and
    // a plus sign in front; text that is no number, and empty text, are left as typed.
    QTest::addColumn<QString>("Start");
    QTest::addColumn<QString>("Text");
    QTest::newRow("inside stays") << "42"
                                  << "42";
    QTest::newRow("above is pulled to 100") << "500"
                                            << "100";
    QTest::newRow("zero is pulled to 1") << "0"
                                         << "1";
    QTest::newRow("negative is pulled to 1") << "-3"
                                             << "1";
    QTest::newRow("blanks and sign") << "  +250"
                                     << "100";
    QTest::newRow("text stands") << "abc"
                                 << "abc";
    QTest::newRow("empty stands") << ""
                                  << "";
    QTest::newRow("beyond 32 bits is pulled to 100") << "2147483648"
                                                     << "100";
    QTest::newRow("far beyond is pulled to 100") << "99999999999"
                                                 << "100";
    QTest::newRow("far below is pulled to 1") << "-99999999999"
                                              << "1";
  }
  void CountLeftByFocus() {
    QFETCH(QString, Start);
    QFETCH(QString, Text);
    Focus(QStringLiteral("SpinEdit1"));
    Form->SpinEdit1.SetText(Start);
    // Tab from the count goes to Button2, as TabOrder checks.
    Press(Qt::Key_Tab);
    QTRY_COMPARE(FocusedControl(), QStringLiteral("Button2"));
    QCOMPARE(Form->SpinEdit1.text(), Text);
  }

  void CountHandedToGenerate_data() {
    // Generate settles the count first and makes that many sentences: 500 gives 100 and 0 gives 1.
    // Text that is no number generates one sentence and stays as typed.
    QTest::addColumn<QString>("Start");
    QTest::addColumn<bool>("ByMouse");
    QTest::addColumn<int>("Sentences");
    QTest::addColumn<QString>("Text");
    QTest::newRow("2000000000 and Alt+Г") << "2000000000" << false << 100 << "100";
    QTest::newRow("500 and Alt+Г") << "500" << false << 100 << "100";
    QTest::newRow("500 and a click") << "500" << true << 100 << "100";
    QTest::newRow("42 and Alt+Г") << "42" << false << 42 << "42";
    QTest::newRow("0 and Alt+Г") << "0" << false << 1 << "1";
    QTest::newRow("-5 and Alt+Г") << "-5" << false << 1 << "1";
    QTest::newRow("text and Alt+Г") << "abc" << false << 1 << "abc";
    // 2147483648 is one past the largest signed 32-bit value, and still settles to 100.
    QTest::newRow("beyond 32 bits and Alt+Г") << "2147483648" << false << 100 << "100";
    QTest::newRow("99999999999 and a click") << "99999999999" << true << 100 << "100";
    QTest::newRow("-99999999999 and Alt+Г") << "-99999999999" << false << 1 << "1";
  }
  void CountHandedToGenerate() {
    QFETCH(QString, Start);
    QFETCH(bool, ByMouse);
    QFETCH(int, Sentences);
    QFETCH(QString, Text);
    Focus(QStringLiteral("SpinEdit1"));
    Form->SpinEdit1.SetText(Start);
    if (ByMouse)
      QTest::mouseClick(&Form->Button1, Qt::LeftButton);
    else
      Press(Qt::Key(0x0413), QStringLiteral("г"), Qt::AltModifier);
    // Up to 100 sentences, so this waits until all have arrived.
    QTRY_COMPARE(SentenceLines(Form->Memo1), Sentences);
    QCOMPARE(Form->Memo1.document()->blockCount(), Sentences + 1);
    QCOMPARE(Form->SpinEdit1.text(), Text);
  }

  // Only Generate settles the count: Clear leaves a typed number standing.
  void CountLeftStandingByClear_data() {
    QTest::addColumn<QString>("Start");
    QTest::addColumn<Qt::KeyboardModifiers>("Modifiers");
    QTest::newRow("500 and Alt+И") << "500" << Qt::KeyboardModifiers(Qt::AltModifier);
    QTest::newRow("-5 and Alt+Shift+И")
        << "-5" << Qt::KeyboardModifiers(Qt::AltModifier | Qt::ShiftModifier);
  }
  void CountLeftStandingByClear() {
    QFETCH(QString, Start);
    QFETCH(Qt::KeyboardModifiers, Modifiers);
    // Typed text in the memo shows that Clear did act while the count was left standing.
    TypeIntoMemo();
    Focus(QStringLiteral("SpinEdit1"));
    Form->SpinEdit1.SetText(Start);
    // The text follows Shift, as a keyboard would give it.
    Press(Qt::Key(0x0418), Modifiers.testFlag(Qt::ShiftModifier) ? "И" : "и", Modifiers);
    QVERIFY(Form->Memo1.toPlainText().isEmpty());
    QCOMPARE(Form->SpinEdit1.text(), Start);
    QCOMPARE(FocusedControl(), QStringLiteral("SpinEdit1"));
  }

  // Each way of clearing can be taken back with one Undo, until the next Generate. Clearing the
  // emptied memo again, as a second Escape does, leaves that Undo standing.
  void UndoClear_data() {
    QTest::addColumn<QString>("Focused");
    QTest::addColumn<QStringList>("Clears");
    // The keys that then take the focus into the memo.
    QTest::addColumn<QStringList>("Back");
    // Back reaches the memo from where the clearing was done: Tab from Button1, Shift+Tab twice
    // from Button2 through SpinEdit1, nothing from Memo1.
    const QStringList FromButton1{"Tab"}, FromButton2{"Shift+Tab", "Shift+Tab"}, InMemo1;
    QTest::newRow("Escape on Button1") << "Button1" << QStringList{"Escape"} << FromButton1;
    QTest::newRow("Escape twice on Button1")
        << "Button1" << QStringList{"Escape", "Escape"} << FromButton1;
    QTest::newRow("и on Button1") << "Button1" << QStringList{"и"} << FromButton1;
    QTest::newRow("и and Escape on Button1")
        << "Button1" << QStringList{"и", "Escape"} << FromButton1;
    QTest::newRow("Alt+И in Memo1") << "Memo1" << QStringList{"Alt+и"} << InMemo1;
    QTest::newRow("Alt+И twice in Memo1") << "Memo1" << QStringList{"Alt+и", "Alt+и"} << InMemo1;
    QTest::newRow("Enter on Button2") << "Button2" << QStringList{"Enter"} << FromButton2;
    QTest::newRow("Enter and Escape on Button2")
        << "Button2" << QStringList{"Enter", "Escape"} << FromButton2;
    QTest::newRow("click on Button2") << "Button2" << QStringList{"click"} << FromButton2;
    QTest::newRow("click twice on Button2")
        << "Button2" << QStringList{"click", "click"} << FromButton2;
  }
  void UndoClear() {
    QFETCH(QString, Focused);
    QFETCH(QStringList, Clears);
    QFETCH(QStringList, Back);
    Focus(QStringLiteral("Button1"));
    // Enter on Button1 generates one sentence, which the typed text then follows.
    Press(Qt::Key_Return);
    Focus(QStringLiteral("Memo1"));
    Form->Memo1.moveCursor(QTextCursor::End);
    Type(Typed);
    const QString Before = Form->Memo1.toPlainText();
    // The typed text follows the sentence on its own line.
    QVERIFY(Before.endsWith(u'\n' + Typed));
    Focus(Focused);
    for (const QString& Key : Clears) PressNamed(Key);
    // Every way of clearing empties the memo whole.
    QVERIFY(Form->Memo1.toPlainText().isEmpty());

    for (const QString& Key : Back) PressNamed(Key);
    QTRY_COMPARE(FocusedControl(), QStringLiteral("Memo1"));
    // Ctrl+Z reaches the memo only once it has the focus.
    Press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Form->Memo1.toPlainText(), Before);
    // characterCount includes the closing paragraph separator, so one less is the end of the text,
    // where the undo leaves the cursor.
    QCOMPARE(Form->Memo1.textCursor().position(), Form->Memo1.document()->characterCount() - 1);
    // Appends drop the history: nothing is left to undo after the next Generate.
    Press(Qt::Key(0x0413), QStringLiteral("г"), Qt::AltModifier);
    // One sentence from before the clear and one from this Generate.
    QCOMPARE(SentenceLines(Form->Memo1), 2);
    const QString Generated = Form->Memo1.toPlainText();
    QVERIFY(!Form->Memo1.document()->isUndoAvailable());
    Press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Form->Memo1.toPlainText(), Generated);
  }

  // A list saved with bare LF line ends holds one entry with LF bytes: each sentence still takes
  // one memo line, the LFs shown as marks.
  void LineFeedsShownAsMarks() {
    WriteFile("opred.txt", Cp1251("нов\nстар\n"));
    WriteFile("skaz.txt", Cp1251("вижда\nкрие\n"));
    WriteFile("sasht.txt", Cp1251("град\nкон\n"));
    WriteFile("dopul.txt", Cp1251("нещо\nвсичко\n"));
    Form->SpinEdit1.SetText(QStringLiteral("5"));
    Focus(QStringLiteral("Button1"));
    Press(Qt::Key_Return);
    const QTextDocument& Text = *Form->Memo1.document();
    // Five sentence lines plus the empty block after the last line break.
    QCOMPARE(Text.blockCount(), 6);
    // The last block is that empty one, so the loop stops before it; every entry holds LFs, so
    // whichever object was drawn, each line has a mark.
    for (QTextBlock Block = Text.firstBlock(); Block != Text.lastBlock(); Block = Block.next()) {
      QVERIFY2(Block.text().contains(QStringLiteral("\u21B5")), qPrintable(Block.text()));
      QVERIFY2(Block.text().endsWith(u'.'), qPrintable(Block.text()));
    }
  }

  // The window is announced as a window named by its caption; the count's value is the one
  // Generate would take.
  void WindowForScreenReaders() {
    // The count's value interface reports the settled number, 1 to 100, while its text may say
    // otherwise: typed "500" reads as 100 but stays "500" on screen. Setting the value writes the
    // text, and the up arrow then steps from it.
    QAccessibleInterface* Window = QAccessible::queryAccessibleInterface(Form.get());
    QVERIFY(Window);
    QCOMPARE(Window->role(), QAccessible::Window);
    QCOMPARE(Window->text(QAccessible::Name), QStringLiteral("Римовар"));
    QAccessibleInterface* Count = QAccessible::queryAccessibleInterface(&Form->SpinEdit1);
    QVERIFY(Count);
    QCOMPARE(Window->indexOfChild(Count) >= 0, true);
    QAccessibleValueInterface* Value = Count->valueInterface();
    QVERIFY(Value);
    QCOMPARE(Value->currentValue().toInt(), 1);
    QCOMPARE(Value->minimumValue().toInt(), 1);
    QCOMPARE(Value->maximumValue().toInt(), 100);
    QCOMPARE(Value->minimumStepSize().toInt(), 1);
    Focus(QStringLiteral("SpinEdit1"));
    Form->SpinEdit1.SetText(QString());
    Type(QStringLiteral("500"));
    QCOMPARE(Value->currentValue().toInt(), 100);
    QCOMPARE(Form->SpinEdit1.text(), QStringLiteral("500"));
    Value->setCurrentValue(7);
    QCOMPARE(Form->SpinEdit1.text(), QStringLiteral("7"));
    Press(Qt::Key_Up);
    QCOMPARE(Value->currentValue().toInt(), 8);
  }

  void GenerateAppendsAfterTypedText() {
    TypeIntoMemo();
    Focus(QStringLiteral("Button1"));
    // Each Enter appends one more sentence below the typed line, which stays first.
    Press(Qt::Key_Return);
    Press(Qt::Key_Return);
    QCOMPARE(Form->Memo1.document()->firstBlock().text(), Typed);
    QCOMPARE(SentenceLines(Form->Memo1), 2);
    QCOMPARE(Form->Memo1.document()->blockCount(), 3);
  }

  void ListsDecodedForDisplay_data() {
    // Each byte is decoded as Windows-1251 for display. Tabs and blanks are kept, a line feed
    // shows as U+21B5, and the other control bytes in these rows and the byte the code page lacks
    // show as U+FFFD, one mark for each byte.
    QTest::addColumn<QByteArray>("Line");
    QTest::addColumn<QString>("Shown");
    QTest::newRow("ascii") << QByteArray("abc") << "abc";
    QTest::newRow("cyrillic") << QByteArray("\xED\xEE\xE2\xE8\xFF\xF2") << "новият";
    QTest::newRow("capitals") << QByteArray("\xC0\xDF") << "АЯ";
    QTest::newRow("numero sign") << QByteArray("\xB9") << "№";
    QTest::newRow("yo and i") << QByteArray("\xB8\xB3") << "ёі";
    QTest::newRow("tab kept") << QByteArray("a\tb") << "a\tb";
    QTest::newRow("line feed") << QByteArray("a\nb") << "a\u21B5b";
    QTest::newRow("carriage return") << QByteArray("a\rb") << "a\uFFFDb";
    QTest::newRow("nul") << QByteArray("a\0b", 3) << "a\uFFFDb";
    QTest::newRow("escape") << QByteArray("\x1B") << "\uFFFD";
    QTest::newRow("unit separator") << QByteArray("\x1F") << "\uFFFD";
    QTest::newRow("delete") << QByteArray("a\x7F") << "a\uFFFD";
    QTest::newRow("unused in windows-1251") << QByteArray("a\x98") << "a\uFFFD";
    QTest::newRow("one mark a byte")
        << QByteArray("a\n\n\r\x01\tb") << "a\u21B5\u21B5\uFFFD\uFFFD\tb";
    QTest::newRow("blank kept") << QByteArray("a b") << "a b";
  }
  void ListsDecodedForDisplay() {
    QFETCH(QByteArray, Line);
    QFETCH(QString, Shown);
    // Goes straight to the memo's line sink, as Generate's output would, with no lists involved.
    Form->Memo1Lines.Append(std::string_view(Line.constData(), Line.size()));
    QCOMPARE(Form->Memo1.toPlainText(), Shown + u'\n');
    // The line itself and the empty block after its line break.
    QCOMPARE(Form->Memo1.document()->blockCount(), 2);
  }

  // Whatever byte a list holds, what the memo shows for it is drawn by the memo's font or one it
  // falls back on, not left as a hollow box; a tab is spacing and needs no glyph.
  void EveryByteShownIsDrawn_data() {
    QTest::addColumn<int>("Byte");
    // One row for every byte value, 0 to 255.
    for (int Byte = 0; Byte < 256; ++Byte) QTest::addRow("byte 0x%02X", Byte) << Byte;
  }
  void EveryByteShownIsDrawn() {
    QFETCH(int, Byte);
    const char Line = static_cast<char>(Byte);
    Form->Memo1Lines.Append(std::string_view(&Line, 1));
    const QString Shown = Form->Memo1.document()->firstBlock().text();
    // Each byte shows as exactly one character, so the glyph check below looks at one code point.
    QCOMPARE(Shown.size(), 1);
    const QFont Font = Form->Memo1.document()->defaultFont();
    const char32_t Code = Shown.front().unicode();
    QVERIFY2(Code == u'\t' || QFontMetrics(Font, Form->Memo1.viewport()).inFontUcs4(Code),
             qPrintable(QStringLiteral("U+%1 has no glyph in %2 or its fallbacks")
                            .arg(uint(Code), 4, 16, QChar(u'0'))
                            .arg(QFontInfo(Font).family())));
  }

  // A screen reader announces each control by name and description, and a button's access
  // letter as its shortcut.
  void Accessibility_data() {
    // Only the two buttons have an access letter, so only their rows name a shortcut; an empty one
    // ends the test after the name and description.
    QTest::addColumn<QString>("Control");
    QTest::addColumn<QString>("Name");
    QTest::addColumn<QString>("Description");
    QTest::addColumn<QString>("Shortcut");
    QTest::newRow("generate") << "Button1"
                              << "Генериране"
                              << "Добавя толкова случайни изречения, колкото показва броят"
                              << "Alt+Г";
    QTest::newRow("memo") << "Memo1"
                          << "Изречения"
                          << "Генерираните изречения; текстът може да се редактира и копира"
                          << "";
    QTest::newRow("count") << "SpinEdit1"
                           << "Брой изречения"
                           << "Колко изречения да се генерират с едно натискане, от 1 до 100"
                           << "";
    QTest::newRow("clear") << "Button2"
                           << "Изчистване"
                           << "Изтрива целия текст от полето с изреченията"
                           << "Alt+И";
  }

  void Accessibility() {
    QFETCH(QString, Control);
    QFETCH(QString, Name);
    QFETCH(QString, Description);
    QFETCH(QString, Shortcut);
    // this-> reaches the member function, which the QString fetched as Control hides.
    QAccessibleInterface* Interface = QAccessible::queryAccessibleInterface(this->Control(Control));
    QVERIFY(Interface);
    QCOMPARE(Interface->text(QAccessible::Name), Name);
    QCOMPARE(Interface->text(QAccessible::Description), Description);
    if (Shortcut.isEmpty()) return;
    QAccessibleActionInterface* Actions = Interface->actionInterface();
    QVERIFY(Actions);
    QCOMPARE(Actions->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
             QStringList{Shortcut});
  }

  void ErrorBox() {
    // With every list gone, Generate fails on its first read and shows the error box.
    for (const char* Name : {"opred.txt", "skaz.txt", "sasht.txt", "dopul.txt"})
      QVERIFY(QFile::remove(QString(Name)));
    TypeIntoMemo();
    Focus(QStringLiteral("Button1"));

    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons Buttons;
    QString Caption, Message, Details, MemoWhileOpen;
    Qt::WindowModality Modality = Qt::NonModal;
    QWidget* Parent = nullptr;
    // Reads the box while it is open, tries Escape on the window behind it, and closes the box
    // with OK.
    const auto ReadBox = [&](QMessageBox& Box) {
      Icon = Box.icon();
      Buttons = Box.standardButtons();
      Caption = Box.windowTitle();
      Message = Box.text();
      Details = Box.informativeText();
      Modality = Box.windowModality();
      Parent = Box.parentWidget();
      // Escape would clear the memo if the window took input while the box is open.
      QTest::keyClick(Window(), Qt::Key_Escape);
      MemoWhileOpen = Form->Memo1.toPlainText();
      Box.button(QMessageBox::Ok)->click();
    };
    const auto PressEnter = [this] { Press(Qt::Key_Return); };
    // Enter on the focused Button1 is what opens the box.
    QVERIFY(ReadWindowAfter<QMessageBox>(&ModalBox, PressEnter, ReadBox));

    QCOMPARE(Icon, QMessageBox::Critical);
    QCOMPARE(Buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(Caption, QStringLiteral("rimovar_form_tests"));
    // The first list read is the one missing, looked up in the working folder.
    const TErrorText Expected =
        ErrorWords(std::make_exception_ptr(InOutErrorFromErrno(ENOENT, "opred.txt")));
    QCOMPARE(Message, Expected.Message);
    QCOMPARE(Details, Expected.Details);
    // The details name the folder by its canonical path in native separators, so a symbolic link
    // in the temporary path still matches.
    QVERIFY(
        Details.contains(QDir::toNativeSeparators(QFileInfo(Lists->path()).canonicalFilePath())));
    // Modal over the whole application, so the Escape sent while it was open left the memo as it
    // was.
    QCOMPARE(Modality, Qt::ApplicationModal);
    QCOMPARE(Parent, Form.get());
    QCOMPARE(MemoWhileOpen, Typed);
    QCOMPARE(Form->Memo1.toPlainText(), Typed);

    // The window goes on working: with the lists back, Enter generates.
    WriteLists(OneOfEach());
    // Under a window manager the form is active again once the box has gone.
    Form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form.get()));
    QTRY_COMPARE(FocusedControl(), QStringLiteral("Button1"));
    Press(Qt::Key_Return);
    Expect(TOutcome::Generated);
  }

  // What the menu's launcher tells the program comes whole, as plain text, in a box over the
  // window once it is up; the window keeps its own title. Nothing told, no box.
  void MessageOverTheStartedForm_data() {
    QTest::addColumn<QString>("Reason");
    // The long reason checks that the text arrives whole, not cut to fit a title; the <b> tags
    // check that it is shown as plain text, tags and all.
    QTest::newRow("a reason longer than any title bar, with markup in a folder's name")
        << QStringLiteral(
               "Личната ви папка със списъци /home/<b>ivan</b>/%1 не може да бъде "
               "създадена или попълнена.")
               .arg(QString(200, u'ж'));
    QTest::newRow("nothing told") << QString();
  }
  void MessageOverTheStartedForm() {
    QFETCH(QString, Reason);
    // Told before it is shown, as the program's start tells it.
    Form = std::make_unique<TForm1>();
    ShowMessageOver(*Form, Reason);
    if (Reason.isEmpty()) {
      Form->show();
      QVERIFY(QTest::qWaitForWindowActive(Form.get()));
      QCoreApplication::processEvents();
      // No modal widget came up, and the title was not used for the message.
      QCOMPARE(QApplication::activeModalWidget(), nullptr);
      QCOMPARE(Form->windowTitle(), QStringLiteral("Римовар"));
      return;
    }
    bool FormUp = false;
    QString Text;
    Qt::TextFormat Format = Qt::AutoText;
    QWidget* Parent = nullptr;
    const auto ReadBox = [&](QMessageBox& Box) {
      // Read while the box is open: the form was already visible behind it.
      FormUp = Form->isVisible();
      Text = Box.text();
      Format = Box.textFormat();
      Parent = Box.parentWidget();
      Box.button(QMessageBox::Ok)->click();
    };
    const auto Show = [&] { Form->show(); };
    // Showing the form is what brings the box up, since ShowMessageOver was called before show.
    QVERIFY(ReadWindowAfter<QMessageBox>(&ModalBox, Show, ReadBox));
    QVERIFY(FormUp);
    QCOMPARE(Text, Reason);
    // Plain text, so the <b> in the reason is shown as written.
    QCOMPARE(Format, Qt::PlainText);
    QCOMPARE(Parent, Form.get());
    QCOMPARE(Form->windowTitle(), QStringLiteral("Римовар"));
    // Closed, the box leaves the window usable; under a window manager it is active again.
    Form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form.get()));
    Focus(QStringLiteral("Button1"));
    Press(Qt::Key_Return);
    QTRY_COMPARE(SentenceLines(Form->Memo1), 1);
  }
};

// Builds the application Qt Test needs for widgets and runs every private slot of TForm1Test;
// form1_test.moc, included below, carries the Q_OBJECT code for this class defined in a .cpp file.
QTEST_MAIN(TForm1Test)
#include "form1_test.moc"
