// What the window tests share: reading the memo's sentences and the form's focused control.
#pragma once

#include <QApplication>
#include <QString>
#include <QTextBlock>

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
