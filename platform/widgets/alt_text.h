// Which key presses type nothing in the text controls: a character with Alt held.
#pragma once

#include <QKeyEvent>

// A press that carries printable text with Alt held and Ctrl not, once Qt's shortcuts passed it
// by: with a Latin layout, Alt and a letter that no button carries would type the letter, where
// the desktop's other toolkits type nothing. AltGr's characters come without Alt, and those of an
// input method without a key press at all.
inline bool TypesWithAlt(const QKeyEvent& Event) {
  const Qt::KeyboardModifiers Held = Event.modifiers();
  return Held.testFlag(Qt::AltModifier) && !Held.testFlag(Qt::ControlModifier) &&
         !Event.text().isEmpty() && Event.text().front().isPrint();
}
