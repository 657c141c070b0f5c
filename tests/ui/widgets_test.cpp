// Tests of the window controls' own rules: titles, error texts, the count's number, the memo.
#include <QAccessible>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QScrollBar>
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
#include "widgets/message_box.h"
#include "widgets/spin_edit.h"

enum class TRaised { InOutError, NamingFileError, OtherError, NoException };

class TWidgetsTest : public QObject {
  Q_OBJECT

 private slots:
  // Each row pairs a full path with the title TitleFromFileName must give. Taken together, the
  // rows show that only the last path component counts, that it is cut at its first dot, and that
  // the first letter stays as written while the rest is lowered. For example, "/opt/RIMOVAR" gives
  // "Rimovar", "/x/rIMOVAR.EXE" gives "rimovar", and Cyrillic capitals are lowered the same way.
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

  // The rows fit one rule: a full stop is added only when the last byte sorts above '.'. A letter,
  // a digit or '/' (0x2F, just above '.' at 0x2E) gets one. '.', '!', ',' and a blank (all at or
  // below 0x2E) do not. The high-byte row checks that bytes from 0x80 up count as above '.'. An
  // empty message stays empty.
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
    // The message goes through std::string both ways, so the comparison is byte for byte, high
    // bytes included.
    QCOMPARE(QByteArray::fromStdString(MessageWithFullStop(Message.toStdString())), Shown);
  }

  // The box says what the form the error came from words it as, the details as plain text, for
  // they name the user's folder; a form that gives no words leaves the error's own message.
  void ErrorBoxSaysTheFormsWords_data() {
    // Raised picks what the button's handler throws. Worded says whether the form has an
    // ErrorWording. Message and Details are the texts the box must hold.
    QTest::addColumn<TRaised>("Raised");
    QTest::addColumn<bool>("Worded");
    QTest::addColumn<QString>("Message");
    QTest::addColumn<QString>("Details");
    QTest::newRow("the form's words") << TRaised::InOutError << true << "Message <i>x</i>"
                                      << "Folder <b>x</b>\n\nAdvice";
    // Without wording, the box shows the error's own message with the full stop rule applied.
    // ENOENT gives "File not found.", "Out of memory" gains its stop, and the file error's message
    // already ends in one.
    QTest::newRow("no words, an I/O error")
        << TRaised::InOutError << false << "File not found." << QString();
    QTest::newRow("no words, a file error")
        << TRaised::NamingFileError << false << "File sasht.txt is empty." << QString();
    QTest::newRow("no words, another error")
        << TRaised::OtherError << false << "Out of memory." << QString();
    // A thrown int is no std::exception, so the box falls back to a fixed text.
    QTest::newRow("no words, no standard exception")
        << TRaised::NoException << false << "Unknown exception." << QString();
  }
  void ErrorBoxSaysTheFormsWords() {
    QFETCH(TRaised, Raised);
    QFETCH(bool, Worded);
    QFETCH(QString, Message);
    QFETCH(QString, Details);
    // ErrorWording is left unset on the rows where Worded is false.
    TForm Form;
    if (Worded)
      Form.ErrorWording = [](std::exception_ptr) {
        return TErrorText{QStringLiteral("Message <i>x</i>"),
                          QStringLiteral("Folder <b>x</b>\n\nAdvice")};
      };
    TButton Button(&Form);
    // Every case throws, so the handler never returns normally. The box can only come from the
    // click path catching what is thrown.
    Button.OnClick = [&](QObject*) {
      switch (Raised) {
        case TRaised::InOutError:
          throw InOutErrorFromErrno(ENOENT, "opred.txt");
        case TRaised::NamingFileError:
          throw EFileError("File sasht.txt is empty.", "sasht.txt", true);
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
    // This runs while the modal box is up. The details label is found by matching its text, which
    // is only done when the details are non-empty, so an empty label cannot match. Clicking Ok
    // ends the box's loop so the helper can return.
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
    // The helper's result is checked, so a click that shows no box fails here rather than
    // comparing empty strings.
    QVERIFY(ReadWindowAfter<QMessageBox>(&ModalBox, Click, ReadBox));
    QCOMPARE(ShownMessage, Message);
    QCOMPARE(ShownDetails, Details);
    // The box must be parented to the form whose handler failed.
    QCOMPARE(Parent, &Form);
    QVERIFY(!DetailsAsMarkup);
  }

  // Ctrl+C in a box copies its whole text, the message and then the details and the advice, one
  // paragraph a line, as often as it is pressed; the box stays, its button keeps the focus, and
  // Enter and Escape still close it. Keys are pressed on the box's window, as a user does.
  void BoxCopiesItsWholeText_data() {
    // Keys is in QKeySequence's portable text form, where ", " separates chords, so "Ctrl+C,
    // Ctrl+C" is two presses. Close is a single key, with its modifiers written in front of it.
    QTest::addColumn<bool>("ErrorBox");
    QTest::addColumn<QString>("Keys");
    QTest::addColumn<QString>("Close");
    QTest::newRow("error box, Ctrl+C, Enter") << true << "Ctrl+C"
                                              << "Return";
    QTest::newRow("error box, Ctrl+C twice, Escape") << true << "Ctrl+C, Ctrl+C"
                                                     << "Esc";
    QTest::newRow("error box, Ctrl+Insert, keypad Enter") << true << "Ctrl+Ins"
                                                          << "Keypad+Enter";
    QTest::newRow("start box, Ctrl+C, Escape") << false << "Ctrl+C"
                                               << "Esc";
    QTest::newRow("start box, Ctrl+C twice, Enter") << false << "Ctrl+C, Ctrl+C"
                                                    << "Return";
  }
  void BoxCopiesItsWholeText() {
    QFETCH(bool, ErrorBox);
    QFETCH(QString, Keys);
    QFETCH(QString, Close);
    TForm Form;
    // Details of two paragraphs, the second set apart as the advice is.
    Form.ErrorWording = [](std::exception_ptr) {
      return TErrorText{QStringLiteral("File not found."),
                        QStringLiteral("Folder: /nowhere\n\nStart it where the lists are.")};
    };
    TButton Button(&Form);
    Button.OnClick = [](QObject*) { throw InOutErrorFromErrno(ENOENT, "opred.txt"); };
    // These are two paragraphs separated by an empty line. The copy of them expected at 406 keeps
    // one line per paragraph and drops the empty line.
    const QString Reason = QStringLiteral("The list folder cannot be made.\n\nStart it again.");
    // The error box comes from the form's failing click. The start box is asked for through
    // ShowMessageOver before the form is shown.
    const auto Open = [&] {
      if (ErrorBox) {
        Form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&Form));
        Button.click();
      } else {
        ShowMessageOver(Form, Reason);
        Form.show();
      }
    };
    QString Expected;
    QStringList Copies;
    bool StayedOpen = true, FocusOnButton = true, Closed = false;
    const auto ReadBox = [&](QMessageBox& Box) {
      const QString Details = Box.informativeText();
      // The expected copy is the message, then each non-empty line of the details. For the error
      // box that is "File not found.\nFolder: /nowhere\nStart it where the lists are.".
      Expected = ErrorBox
                     ? Box.text() + u'\n' + Details.split(u'\n', Qt::SkipEmptyParts).join(u'\n')
                     : QStringLiteral("The list folder cannot be made.\nStart it again.");
      // If the box never becomes active, it is closed by its button. Copies stays empty, so the
      // count check at 428 fails instead of the test hanging.
      if (!QTest::qWaitForWindowActive(&Box)) return Box.button(QMessageBox::Ok)->click();
      // The start box goes once it is closed, as soon as Qt's key presses run its events.
      const QPointer<QMessageBox> Shown(&Box);
      const QKeySequence Chords(Keys, QKeySequence::PortableText);
      // The loop stops once the box has gone, so no key is sent to a window that no longer exists.
      for (int Chord = 0; Chord < Chords.count() && StayedOpen; ++Chord) {
        // The clipboard is primed with a marker, so a press that copies nothing shows up as that
        // marker in Copies.
        QGuiApplication::clipboard()->setText(QStringLiteral("(nothing copied)"));
        QTest::keyClick(Box.windowHandle(), Chords[Chord].key(), Chords[Chord].keyboardModifiers());
        Copies << QGuiApplication::clipboard()->text();
        StayedOpen = Shown && Shown->isVisible();
        // Once focus is seen elsewhere, FocusOnButton stays false. Shown is tested before Box is
        // touched.
        FocusOnButton =
            FocusOnButton && Shown && Shown->focusWidget() == Box.button(QMessageBox::Ok);
      }
      if (!StayedOpen) return;
      QString CloseKey = Close;
      // The modifiers are sent separately from the key. TakeModifiers yields them from CloseKey,
      // which is then read as a key sequence for its first key only.
      const Qt::KeyboardModifiers Modifiers = TakeModifiers(CloseKey);
      QTest::keyClick(Box.windowHandle(), QKeySequence(CloseKey)[0].key(), Modifiers);
      Closed = !Shown || !Shown->isVisible();
      // A box the close key left open is closed by its button. The modal loop then ends, and the
      // test fails at Closed rather than hanging.
      if (!Closed) Box.button(QMessageBox::Ok)->click();
    };
    QVERIFY(ReadWindowAfter<QMessageBox>(&ModalBox, Open, ReadBox));
    // The expected text must span more than one line, so copying a single label's text could not
    // pass by chance.
    QVERIFY(Expected.contains(u'\n'));
    // There is one copy per chord pressed, e.g. two for "Ctrl+C, Ctrl+C".
    QCOMPARE(Copies.size(), QKeySequence(Keys, QKeySequence::PortableText).count());
    for (const QString& Copy : std::as_const(Copies)) QCOMPARE(Copy, Expected);
    if (ErrorBox) QVERIFY(Expected.endsWith(QStringLiteral("\nStart it where the lists are.")));
    QVERIFY(StayedOpen);
    QVERIFY(FocusOnButton);
    QVERIFY(Closed);
  }

  // What the user selects with the mouse is what the keyboard and the label's menu copy, one
  // selection at a time; with none, Ctrl+C copies the whole text. The button keeps the focus.
  void BoxTextSelectedWithTheMouse() {
    // The message is "Alpha" and the details are "Gamma\nDelta". Each word is distinct, so every
    // copy shows which label and what selection it came from.
    TMessageBox Box(QMessageBox::Warning, QStringLiteral("Title"), QStringLiteral("Alpha"),
                    QMessageBox::Ok);
    Box.setInformativeText(QStringLiteral("Gamma\nDelta"));
    Box.show();
    QVERIFY(QTest::qWaitForWindowActive(&Box));
    // As when the desktop's theme changes while the box is up.
    Box.setStyle(QApplication::style());
    QLabel* Message = nullptr;
    QLabel* Details = nullptr;
    // The two labels are told apart only by the text they show.
    for (QLabel* Label : Box.findChildren<QLabel*>()) {
      if (Label->text() == Box.text()) Message = Label;
      if (Label->text() == Box.informativeText()) Details = Label;
    }
    QVERIFY(Message && Details);
    // Ctrl+C goes to the box's window, not to a label, so the box itself decides between the
    // selection and its whole text.
    const auto Copied = [&] {
      QGuiApplication::clipboard()->setText(QStringLiteral("(nothing copied)"));
      QTest::keyClick(Box.windowHandle(), Qt::Key_C, Qt::ControlModifier);
      return QGuiApplication::clipboard()->text();
    };
    // The menu is opened as a right click opens it; its action is picked by what it does.
    const auto FromMenu = [&](QLabel& Label, const char* Action) {
      QGuiApplication::clipboard()->setText(QStringLiteral("(nothing copied)"));
      const auto Open = [&] {
        QContextMenuEvent Event(QContextMenuEvent::Mouse, QPoint(3, 3),
                                Label.mapToGlobal(QPoint(3, 3)));
        QCoreApplication::sendEvent(&Label, &Event);
      };
      bool Triggered = false;
      const bool Seen = ReadWindowAfter<QMenu>(&PopupMenu, Open, [&](QMenu& Menu) {
        // The action is looked up by object name ("edit-copy", "select-all"), so the lookup does
        // not depend on the menu's translated texts.
        QAction* Chosen = Menu.findChild<QAction*>(QString::fromLatin1(Action));
        Triggered = Chosen && Chosen->isEnabled();
        if (Triggered) Chosen->trigger();
        Menu.close();
      });
      // A menu that did not show, or an action that is missing or disabled, gives the marker,
      // which no expected value equals.
      return Seen && Triggered ? QGuiApplication::clipboard()->text() : QStringLiteral("(no menu)");
    };
    const QPoint FirstWord(3, 3);
    // A double click on the first word selects "Gamma" alone, so Ctrl+C copies just that word.
    QTest::mouseDClick(Details, Qt::LeftButton, {}, FirstWord);
    QCOMPARE(Copied(), QStringLiteral("Gamma"));
    QTest::mouseDClick(Message, Qt::LeftButton, {}, FirstWord);
    QCOMPARE(Copied(), QStringLiteral("Alpha"));
    // The label's menu copies the same selection as the keyboard does.
    QCOMPARE(FromMenu(*Message, "edit-copy"), QStringLiteral("Alpha"));
    QCOMPARE(Box.focusWidget(), Box.button(QMessageBox::Ok));
    // A plain click drops the selection; made away from the double click, it is no third click.
    QTest::mouseClick(Message, Qt::LeftButton, {}, QPoint(Message->width() - 2, 3));
    // With no selection left, the whole text is copied: the message, then each detail line.
    QCOMPARE(Copied(), QStringLiteral("Alpha\nGamma\nDelta"));
    // After select-all on the details, Ctrl+C copies only the details, not the whole box.
    FromMenu(*Details, "select-all");
    QCOMPARE(Copied(), QStringLiteral("Gamma\nDelta"));
    QCOMPARE(FromMenu(*Details, "edit-copy"), QStringLiteral("Gamma\nDelta"));
    QCOMPARE(QApplication::focusWidget(), Box.button(QMessageBox::Ok));
    QTest::keyClick(Box.windowHandle(), Qt::Key_Escape);
    QVERIFY(!Box.isVisible());
  }

  // The rows accept leading blanks or tabs, one sign and leading zeros. Any run of digits beyond
  // the 32-bit range saturates at the limit instead of failing. Anything after the digits (a
  // blank, '.', ','), a second sign, a blank after the sign, hex and non-ASCII digits all give no
  // number, even when the digits alone would saturate.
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
    // The value is written as -2147483647 - 1 because the literal 2147483648 does not fit in int.
    // Negating it would not yield an int.
    QTest::newRow("smallest") << "-2147483648" << true << int(-2147483647 - 1);
    QTest::newRow("beyond largest") << "2147483648" << true << 2147483647;
    QTest::newRow("beyond smallest") << "-2147483649" << true << int(-2147483647 - 1);
    QTest::newRow("far beyond") << "99999999999999999999" << true << 2147483647;
    QTest::newRow("far beyond with blanks and plus") << " +99999999999" << true << 2147483647;
    QTest::newRow("far below") << "-99999999999" << true << int(-2147483647 - 1);
    // A thousand digits must saturate rather than wrap around.
    QTest::newRow("a thousand digits") << QString(1000, u'9') << true << 2147483647;
    QTest::newRow("long leading zeros") << QString(40, u'0') + "42" << true << 42;
    QTest::newRow("far beyond, trailing blank") << "99999999999 " << false << 0;
    QTest::newRow("far beyond, decimal point") << "99999999999.5" << false << 0;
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
    // An empty optional means the text is not a number. Number is then not looked at.
    const std::optional<std::int32_t> Read = IntegerFromText(Text);
    QCOMPARE(Read.has_value(), IsNumber);
    if (IsNumber) QCOMPARE(*Read, Number);
  }

  // With bounds 3 to 9, Value() is what the text reads as (saturated at 32 bits), or 3, the
  // minimum, when it is no number. Count() also pulls the result into the bounds. For example,
  // "500" gives Value 500 and Count 9.
  void CountOfOtherTextIsMinValue_data() {
    QTest::addColumn<QString>("Text");
    QTest::addColumn<int>("Value");
    QTest::addColumn<int>("Counted");
    QTest::newRow("number inside") << "5" << 5 << 5;
    QTest::newRow("number outside stays") << "500" << 500 << 9;
    QTest::newRow("not a number") << "abc" << 3 << 3;
    QTest::newRow("beyond 32 bits") << "2147483648" << 2147483647 << 9;
    QTest::newRow("far below 32 bits") << "-99999999999" << int(-2147483647 - 1) << 3;
  }
  void CountOfOtherTextIsMinValue() {
    QFETCH(QString, Text);
    QFETCH(int, Value);
    QFETCH(int, Counted);
    TSpinEdit Count(nullptr);
    Count.SetMinValue(3);
    Count.SetMaxValue(9);
    Count.SetText(Text);
    QCOMPARE(Count.Value(), Value);
    QCOMPARE(Count.Count(), Counted);
  }

  // The rows fit this rule: each appended line ends with a break, unless the text before it had a
  // last line with no break. In that case the break goes before the appended line instead, e.g.
  // "typed" plus "a" gives "typed\na". An appended empty line still adds its break.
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
      // The update lasts as long as this object, which is made only on the one-update row. Leaving
      // the braces destroys it and ends the update.
      std::optional<TMemo::TLinesUpdate> Update;
      if (InOneUpdate) Update.emplace(Memo);
      for (int Line = 0; Line < 200; ++Line) Memo.Append(QString::number(Line));
      // setPlainText leaves the caret at 0. Only inside an update does it stay there through 200
      // appends.
      QCOMPARE(Memo.textCursor().position() == 0, InOneUpdate);
    }
    // characterCount includes the document's closing paragraph separator, so one less is the
    // position after the last character.
    QCOMPARE(Memo.textCursor().position(), Memo.document()->characterCount() - 1);
    QVERIFY(Memo.verticalScrollBar()->value() > 0);
    // The caret must be inside the visible area right after the appends, with no event processed
    // in between.
    QVERIFY(Memo.viewport()->rect().contains(Memo.cursorRect()));
  }

  // The lines of one update are laid out together: the document reports one change for them.
  void UpdateIsOneChange() {
    TMemo Memo(nullptr);
    Memo.setPlainText(QStringLiteral("typed"));
    int Changes = 0;
    connect(Memo.document(), &QTextDocument::contentsChange, this, [&] { ++Changes; });
    {
      // The updates nest. Only when the outer one ends is the document's change reported, once for
      // both lines.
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
    // An append outside any update is a change of its own, bringing the count to 2.
    Memo.Append(QStringLiteral("c"));
    QCOMPARE(Changes, 2);
  }

  void AppendsStayOutOfUndo() {
    TMemo Memo(nullptr);
    Memo.show();
    QVERIFY(QTest::qWaitForWindowActive(&Memo));
    // After a thousand appends there are no undo steps, so appends never enter the history.
    for (int Line = 0; Line < 1000; ++Line) Memo.Append(QStringLiteral("a"));
    QCOMPARE(Memo.document()->availableUndoSteps(), 0);
    const QString Appended = Memo.toPlainText();
    QTest::keyClicks(&Memo, QStringLiteral("xyz"));
    QCOMPARE(Memo.toPlainText(), Appended + "xyz");
    // The first Ctrl+Z undoes the typing "xyz". The second finds nothing left and leaves the
    // appended text as it is.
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
    // toRawText shows block breaks as U+2029. A Shift+Enter that inserted a line separator
    // (U+2028) instead would fail this comparison.
    QCOMPARE(Memo.document()->toRawText(), QStringLiteral("abc\u2029s\u2029"));
  }

  void ClearEmptiesTypedText() {
    TMemo Memo(nullptr);
    Memo.setPlainText(QStringLiteral("typed\nmore"));
    Memo.Append(QStringLiteral("a"));
    // Clear removes the typed text as well as the appended line.
    Memo.Clear();
    QVERIFY(Memo.toPlainText().isEmpty());
    // An empty document still holds one block, with the caret at its start.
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
    // A Clear of an already empty memo must not replace the undo step of the first Clear.
    for (int Clear = 0; Clear < Clears; ++Clear) Memo.Clear();
    QVERIFY(Memo.toPlainText().isEmpty());
    if (ByMenu) {
      // The standard context menu belongs to the caller, so the unique_ptr deletes it.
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
    // The undone Clear leaves the caret after the last character, for the same reason as at 597.
    QCOMPARE(Memo.textCursor().position(), Memo.document()->characterCount() - 1);
    // No further undo step remains: the appends never had one, and the typing was taken back with
    // the Clear.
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
    // The escape character stands for a second Clear, so "new" is cleared again and only "a\n" is
    // left.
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
    // The Clear itself is undoable until the append.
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
    // Undo has nothing left to take back after the append.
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
    // Fifty lines give the document enough length for a rebuild to be distinguishable from an
    // edit.
    for (int Line = 0; Line < 50; ++Line) Memo.Append(QStringLiteral("line %1").arg(Line));
    Memo.Clear();
    QTest::keyClick(&Memo, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClicks(&Memo, QStringLiteral("typed"));
    QVERIFY(Memo.document()->isUndoAvailable());
    // The cursor follows edits made around it. If the document were rebuilt, its position would be
    // reset, so it works as a mark.
    QTextCursor Mark(Memo.document());
    Mark.setPosition(20);
    Memo.Append(QStringLiteral("a"));
    QCOMPARE(Mark.position(), 20);
    // The undone Clear restored the lines, the typing went after them, and the append after that.
    QVERIFY(Memo.toPlainText().endsWith(QStringLiteral("line 49\ntyped\na")));
  }

  // A rebuild of the document keeps every character of the text as it was.
  void RebuildKeepsEveryCharacter_data() {
    // These are characters a plain-text round trip could alter. They are compared through
    // toRawText, which shows the characters as stored.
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
    // Only the tested line is left, followed by the separator of the empty block after it.
    QCOMPARE(Text.toRawText(), Line + u'\u2029');
    // A rebuild takes out the whole text and puts it back, which an append alone never does.
    bool Rebuilt = false;
    const int Before = Text.characterCount();
    // A rebuild shows up as a change at 0 that removes at least everything but the closing
    // separator. Before holds that separator, hence the minus one.
    connect(&Text, &QTextDocument::contentsChange, &Memo, [&](int From, int CharsRemoved, int) {
      if (From == 0 && CharsRemoved >= Before - 1) Rebuilt = true;
    });
    Memo.Append(QStringLiteral("c"));
    QCOMPARE(Text.toRawText(), Line + QStringLiteral("\u2029c\u2029"));
    // The three blocks are the tested line, "c", and the empty block after the last break.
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
    // Focus arrives through window events, so QTRY_VERIFY waits for it instead of reading it once.
    QTRY_VERIFY(Memo.hasFocus());
    QTest::keyClick(&Memo, Qt::Key_Tab);
    QTRY_VERIFY(Next.hasFocus());
    // Tab inserted nothing into the memo.
    QVERIFY(Memo.toPlainText().isEmpty());
  }

  void LongLinesWrap() {
    TMemo Memo(nullptr);
    Memo.resize(200, 100);
    Memo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&Memo));
    // This yields "word " twenty times, 100 characters, too wide for 200 pixels on one line.
    Memo.Append(QString(20, u' ').replace(u' ', QStringLiteral("word ")));
    // The two blocks are the wrapped line and the empty block after its break.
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
    // The viewport is narrower by roughly the bar's width. The four pixels allow for the frame.
    QVERIFY(Memo.viewport()->width() < Memo.width() - Memo.verticalScrollBar()->width() + 4);
  }

  // A screen reader reads and sets the count as Generate takes it, within its bounds.
  void CountValueForScreenReaders_data() {
    // Bounds are 3 to 9. The screen reader's value is the text pulled into the bounds, or 3 when
    // the text is no number or empty.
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
    // Reading the value must not rewrite the text the user typed.
    QCOMPARE(Count.text(), Text);
  }

  void CountSetByScreenReader_data() {
    QTest::addColumn<int>("Set");
    QTest::addColumn<QString>("Text");
    QTest::newRow("inside") << 7 << "7";
    // A value set beyond a bound is written as that bound, e.g. 50 becomes "9".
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
    // The form is shown first, since its accessible name is only checked once it is shown.
    Form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&Form));
    QAccessibleInterface* Interface = QAccessible::queryAccessibleInterface(&Form);
    QVERIFY(Interface);
    QCOMPARE(Interface->role(), QAccessible::Window);
    QCOMPARE(Interface->text(QAccessible::Name), QStringLiteral("Римовар"));
  }
};

int main(int argc, char* argv[]) {
  QApplication Application(argc, argv);
  // Fixing the DPI at 96 keeps the pixel sizes used above (the 200 by 100 memo, the wrap, the
  // scroll bar's width) the same on every screen.
  Application.setAttribute(Qt::AA_Use96Dpi, true);
  TWidgetsTest Test;
  QTEST_SET_MAIN_SOURCE_PATH
  return QTest::qExec(&Test, argc, argv);
}
#include "widgets_test.moc"
