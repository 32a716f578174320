#pragma once

#include <string>
#include <vector>

namespace velmora {

// Opens a new console and points standard output and standard error at it.
void AttachDebugConsole();
// The process's arguments without the program path, as UTF-8; an argument that cannot be
// converted stays in the list as an empty text.
std::vector<std::string> CommandLineArgsUtf8();
// The empty text for null input and on any failure (an unpaired surrogate among them).
std::string Utf16ToUtf8(const wchar_t* text);

} // namespace velmora
