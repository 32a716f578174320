#pragma once

// Marks an entry point of one of the program's own libraries (see ProgramLibrary): exported from the
// library, and only ever found by name at run time, never linked against, so the same mark serves the
// library and its callers.
#ifdef _WIN32
#define VELMORA_LIBRARY_ENTRY __declspec(dllexport)
#else
#define VELMORA_LIBRARY_ENTRY __attribute__((visibility("default")))
#endif
