// The system's font configuration, read ahead of the first text that is laid out.
#pragma once

#include <thread>

class TFontConfiguration {
 public:
  // Starts reading the configuration that the platform picks faces by, where it has one to read,
  // on a thread of its own, so that it can be read while the application starts.
  TFontConfiguration();
  // Returns once it is read: the first text laid out then finds it read.
  void Wait();

 private:
  std::jthread Reader;
};
