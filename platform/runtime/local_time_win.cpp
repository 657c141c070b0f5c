// The local time on Windows, whose C library takes its arguments the other way round.
#include "runtime/local_time.h"

std::tm LocalTime(std::time_t Seconds) {
  std::tm Local = {};
  if (localtime_s(&Local, &Seconds) != 0) return {};
  return Local;
}
