// The window's start on Windows: nothing held back. The windows platform plugin needs no display
// server, so a start without one does not happen; a program of the GUI subsystem mostly has no
// standard error either, and where it has one (redirected to a file) Qt's messages go there as
// they come.
#include "display_start.h"

TDisplayStart::TDisplayStart() = default;

void TDisplayStart::Drop() { PassOn = false; }

TDisplayStart::~TDisplayStart() = default;
