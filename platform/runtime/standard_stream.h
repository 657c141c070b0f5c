// Standard output and standard error as the program writes them; one form per system.
#pragma once

#include <string>
#include <string_view>

enum class TStandardStream { Output, Error };

// Writes all of Utf8Text, through short writes and interruptions: a file or a pipe gets the bytes
// as they are, a Windows console the characters, whatever its code page. Gives 0, or the system's
// error code (errno on POSIX, GetLastError's on Windows). A stream the process lacks, as a
// program started from the Windows desktop does, takes the text and drops it.
int WriteStandard(TStandardStream Stream, std::string_view Utf8Text);

// Whether a write's error means that the reader went away, as head does after its lines.
bool ReaderWentAway(int SystemError);

// The system's own words for an error code of WriteStandard's, in the 8-bit encoding of the
// system's locale.
std::string SystemErrorText(int SystemError);

// From here on, a reader that goes away fails the writes instead of ending the program.
void KeepWritingWhenTheReaderLeaves();
