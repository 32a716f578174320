#pragma once

// The printers' own library (velmora_printer), opened beside the program at the first print: it
// alone links Qt's printer module and, through it, the system's printing libraries (CUPS), so a run
// that prints nothing does not load them while it starts. velmora_printer.def names its export for
// Windows.

#include "velmora_foundation/core/platform/program_library_entry.h"

#ifdef __cplusplus
extern "C" {
#endif

// The system's printers, made once by the caller and kept: a velmora::SystemPrinters* behind the
// untyped pointer.
VELMORA_LIBRARY_ENTRY void* VelmoraPrinterSystemCreate(void);

#ifdef __cplusplus
} // extern "C"

namespace velmora::printer_module {
// The library's base name; the system's prefix and suffix are added on loading.
inline constexpr const char* libraryName = "velmora_printer";
inline constexpr const char* createEntry = "VelmoraPrinterSystemCreate";
} // namespace velmora::printer_module
#endif
