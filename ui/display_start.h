// The window's start as a terminal sees it: one line that says why when no display can be had.
#pragma once

#include "display_server.h"

// Qt's platform plugins, and the display libraries under them, write what went wrong on the way
// to standard error, then Qt aborts with a fatal message. While this lives, standard error is
// held back: a start that gets a display passes on what was written once it ends. A start that
// fails with no display server to reach of those Request asks for ends the program with the one
// line on what to do, and status 1, instead; one that fails for any other reason (a platform that
// is not there, a broken install) passes on all that was written, Qt's fatal message last, and
// Qt ends the program as it ends it.
class TDisplayStart {
 public:
  explicit TDisplayStart(TDisplayRequest Request);
  ~TDisplayStart();
  TDisplayStart(const TDisplayStart&) = delete;
  TDisplayStart& operator=(const TDisplayStart&) = delete;

  // Lets go of what the start wrote, for an end that says its own one line instead (a start
  // with a display, but with options Qt left over).
  void Drop();

 private:
  bool PassOn = true;
};
