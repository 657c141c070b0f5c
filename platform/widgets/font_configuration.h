// The system's font configuration, read ahead of the first text that is laid out.
#pragma once

// Reads the configuration that the platform picks faces by, where it has one to read; the first
// text laid out then finds it read. Safe on any thread, at the same time as the application.
void ReadFontConfiguration();
