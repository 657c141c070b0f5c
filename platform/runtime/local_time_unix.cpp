// The local time on POSIX.
#include "runtime/local_time.h"

std::tm LocalTime(std::time_t Seconds) {
  std::tm Local = {};
  if (!localtime_r(&Seconds, &Local)) return {};
  return Local;
}
