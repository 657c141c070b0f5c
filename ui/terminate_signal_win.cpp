// The terminate request on Windows: nothing to take. A program of the GUI subsystem has no
// console, so no Ctrl+C or console close reaches it; the system closes its windows with
// WM_CLOSE and ends the session with WM_ENDSESSION, both of which Qt handles itself.
#include "terminate_signal.h"

TTerminateSignal::TTerminateSignal() : Event(-1) {}

TTerminateSignal::~TTerminateSignal() = default;

void TTerminateSignal::CloseWindowsOnSignal() {}
