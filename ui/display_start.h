// The window's start as a terminal sees it: one line that says why when no display can be had.
#pragma once

// Qt's platform plugins, and the display libraries under them, write what went wrong on the way
// to standard error, then Qt aborts with a fatal message. While this lives, standard error is
// held back: a start that gets a display passes on what was written once it ends; a start that
// gets none ends the program with the one line on what to do, and status 1, instead.
class TDisplayStart {
 public:
  TDisplayStart();
  ~TDisplayStart();
  TDisplayStart(const TDisplayStart&) = delete;
  TDisplayStart& operator=(const TDisplayStart&) = delete;

  // Lets go of what the start wrote, for an end that says its own one line instead (a start
  // with a display, but with options Qt left over).
  void Drop();

 private:
  int Held = -1;  // what standard error wrote to while it is held back
  bool PassOn = true;
};
