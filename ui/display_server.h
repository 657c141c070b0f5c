// Whether the display servers the window's platforms need can be reached, by the program itself.
#pragma once

#include <string>
#include <vector>

// What a start of the window asks of the display servers.
struct TDisplayRequest {
  // The platforms asked for, each a name in lower case: -platform's, else QT_QPA_PLATFORM's, in
  // the order Qt tries them; none when neither names one, and Qt takes its default.
  std::vector<std::string> Platforms;
  // The X server's display name: -display's, else DISPLAY's.
  std::string XDisplay;
};

// The request of a start given -platform's value, Platform, and -display's, XDisplay, each
// empty when not given, in the process's environment.
TDisplayRequest DisplayRequest(const std::string& Platform, const std::string& XDisplay);

// Whether Request asks for display servers alone, xcb's and Wayland's (Qt's default is one of
// the two), and none of those it asks for takes a connection: a start that failed then had no
// display to open its window on, whatever Qt said. A start that asked for another platform
// failed for a reason of Qt's own.
bool NoDisplayToReach(const TDisplayRequest& Request);
