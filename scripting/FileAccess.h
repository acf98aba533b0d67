#pragma once
// Byte access to the formula and layout files in the current folder (names are UTF-8).

#include "platform/common/MessageSink.h"

#include <cstdio>
#include <string>

namespace file {

// Opens a regular file for reading and writing without creating it; null when that is not
// possible, also for a folder, a named pipe or a device, which are never waited for.
std::FILE* OpenExisting(const std::string& name);
// Opens for reading and writing, never truncating. A missing file is created holding the end
// marker '#' alone, which is what a run would append to an empty one: a new file means the
// built-in formulas and labels, with no warning. A file that exists is not written.
std::FILE* OpenOrCreate(const std::string& name);
// Reads every byte from the start; false on a read error.
bool ReadAll(std::FILE* f, std::string& bytes);
// Appends one byte at the end and flushes it to the file; false when that fails.
bool AppendByte(std::FILE* f, char c);
// The file error box: the file could not be opened for reading and writing.
void ShowOpenError(const std::string& name, MessageSink& sink);

// Reads the open file `f` (which it closes) up to its first '#'. When the file holds no '#', one
// is appended on disk and `warning` is shown with the title "注意"; the text then ends there.
// `bytes` receives the text before the marker. False, after the file error box, when reading or
// appending fails.
bool ReadToEndMarker(std::FILE* f, const std::string& name, const char* warning,
                     MessageSink& sink, std::string& bytes);

} // namespace file
