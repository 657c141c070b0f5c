// What the window tests share: reading the memo's sentences, the form's focused control, and the
// box or menu that an action brings up.
#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QList>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <utility>

#include "widgets/memo.h"

// Lines that the commands made: each sentence ends in a full stop.
inline int SentenceLines(const TMemo& Memo) {
  int Sentences = 0;
  for (QTextBlock Block = Memo.document()->begin(); Block.isValid(); Block = Block.next())
    if (Block.text().endsWith(u'.')) ++Sentences;
  return Sentences;
}

// The form's control that holds the focus, also when an inner part of it has it.
inline QString FocusedControlOf(const QWidget& Form) {
  QWidget* Focused = QApplication::focusWidget();
  while (Focused && Focused->parentWidget() != &Form) Focused = Focused->parentWidget();
  return Focused ? Focused->objectName() : QString();
}

// Takes the modifiers' names ("Alt+", "Shift+", "Ctrl+", "Keypad+", "AltGr+", in any order) off
// the front of a key's name in a table of key sequences, and gives the modifiers they name.
inline Qt::KeyboardModifiers TakeModifiers(QString& Name) {
  const std::pair<QLatin1String, Qt::KeyboardModifier> Prefixes[] = {
      {QLatin1String("Alt+"), Qt::AltModifier},
      {QLatin1String("Shift+"), Qt::ShiftModifier},
      {QLatin1String("Ctrl+"), Qt::ControlModifier},
      {QLatin1String("Keypad+"), Qt::KeypadModifier},
      {QLatin1String("AltGr+"), Qt::GroupSwitchModifier}};
  Qt::KeyboardModifiers Modifiers;
  for (bool Stripped = true; Stripped;) {
    Stripped = false;
    for (const auto& [Prefix, Modifier] : Prefixes)
      if (Name.size() > Prefix.size() && Name.startsWith(Prefix)) {
        Modifiers |= Modifier;
        Name.remove(0, Prefix.size());
        Stripped = true;
      }
  }
  return Modifiers;
}

// The window that is up now, as each kind of window is found.
inline QMessageBox* ModalBox() {
  return qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
}
inline QMenu* PopupMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

// Closes every box and menu that is open, the innermost first, so that each loop of its own that
// runs one returns; gives their kinds. Hidden rather than closed: a box without an escape button
// ignores a close.
inline QStringList CloseOpenWindows() {
  QStringList Kinds;
  QList<QWidget*> Hidden;
  for (;;) {
    QWidget* Open = QApplication::activePopupWidget();
    if (!Open) Open = QApplication::activeModalWidget();
    if (!Open || Hidden.contains(Open)) return Kinds;
    Kinds << QString::fromLatin1(Open->metaObject()->className());
    Hidden << Open;
    Open->hide();
  }
}

// Runs Action and hands the first window that Find gives to Read, once; Read reads it and closes
// it. The window may come up at once, inside Action and in a loop of its own, or later, from the
// event loop: a repeating timer looks for it either way. The wait is bounded whatever Action and
// Read do: at the deadline the timer closes every box and menu still open, which ends the loops
// they run, so Action returns. Gives what went wrong, naming what did not come or was left open
// and what was closed, or nothing. An action that waits in a loop with no window is beyond it:
// CTest's time limit ends that. Once a window has not come, the later waits of the run are short,
// so that a whole table of them still fails row by row within that limit.
template <class TWindow>
QString WindowReadFailure(TWindow* (*Find)(), const std::function<void()>& Action,
                          const std::function<void(TWindow&)>& Read) {
  static int Bound = 5'000;
  const QDeadlineTimer Deadline(Bound);
  bool Found = false;
  QPointer<TWindow> Window;
  QStringList Closed;
  bool LeftOpen = false;  // the window read, when it was closed here
  const auto CloseAll = [&] {
    if (Window && Window->isVisible()) LeftOpen = true;
    Closed << CloseOpenWindows();
    // Neither modal nor a popup, it is closed on its own.
    if (Window && Window->isVisible()) {
      Closed << QString::fromLatin1(Window->metaObject()->className());
      Window->hide();
    }
  };
  QTimer Reader;
  QObject::connect(&Reader, &QTimer::timeout, [&] {
    if (!Found)
      if (TWindow* Up = Find()) {
        Found = true;
        Window = Up;
        Read(*Up);
        return;
      }
    if (Deadline.hasExpired()) CloseAll();
  });
  Reader.start(10);
  Action();
  const auto Gone = [&] { return Found && (!Window || !Window->isVisible()); };
  const int Left = static_cast<int>(std::max<qint64>(Deadline.remainingTime(), 0));
  if (QTest::qWaitFor(Gone, Left) && Closed.isEmpty()) return QString();
  CloseAll();
  QString Failure = QStringLiteral("the %1 was read, but a window was still open at %2 ms");
  if (!Found)
    Failure = QStringLiteral("no %1 came within %2 ms");
  else if (LeftOpen)
    Failure = QStringLiteral("the %1 was still open after %2 ms");
  Failure = Failure.arg(QLatin1String(TWindow::staticMetaObject.className())).arg(Bound);
  if (!Closed.isEmpty())
    Failure += QStringLiteral("; closed then: ") + Closed.join(QStringLiteral(", "));
  Bound = 500;
  return Failure;
}

// The same, failing the test's current row with what went wrong; false then.
template <class TWindow>
bool ReadWindowAfter(TWindow* (*Find)(), const std::function<void()>& Action,
                     const std::function<void(TWindow&)>& Read) {
  const QString Failure = WindowReadFailure<TWindow>(Find, Action, Read);
  if (Failure.isEmpty()) return true;
  QTest::qFail(qPrintable(Failure), __FILE__, __LINE__);
  return false;
}
