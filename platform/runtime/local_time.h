// The clock's local time of day; one form per system.
#pragma once

#include <ctime>

// The broken-down local time of Seconds, thread-safe; all zero when the system can't tell.
std::tm LocalTime(std::time_t Seconds);
