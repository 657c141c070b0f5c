// The display servers on Windows: there are none to reach, for the windows platform draws on the
// desktop itself, so a failed start is always one of Qt's own.
#include "display_server.h"

TDisplayRequest DisplayRequest(const std::string&, const std::string&) { return {}; }

bool NoDisplayToReach(const TDisplayRequest&) { return false; }
