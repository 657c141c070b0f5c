// What the window tests share: reading the memo's sentences, the form's focused control, and the
// box or menu that an action brings up.
#pragma once

#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QString>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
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

// Runs Action and hands the first window that Find gives to Read, once; Read reads it and closes
// it. The window may come up at once, inside Action and in a loop of its own, or later, from the
// event loop: a repeating timer looks for it either way. The wait is bounded, so a window that
// never comes fails the test in seconds instead of leaving it to CTest's time limit; false then.
// Once a window has not come, the later waits of the run are short, so that a whole table of
// them still fails row by row within that limit.
template <class TWindow>
bool ReadWindowAfter(TWindow* (*Find)(), const std::function<void()>& Action,
                     const std::function<void(TWindow&)>& Read) {
  static int Bound = 5'000;
  bool Done = false;
  QTimer Reader;
  QObject::connect(&Reader, &QTimer::timeout, [&] {
    TWindow* Window = Done ? nullptr : Find();
    if (!Window) return;
    Done = true;
    Read(*Window);
  });
  Reader.start(10);
  Action();
  if (QTest::qWaitFor([&] { return Done; }, Bound)) return true;
  Bound = 500;
  return false;
}
