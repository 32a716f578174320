// The printers' library's one entry: the system's printers over Qt's printer module (GDI on Windows).
#include "velmora_restaurant/printing/ui/printer_module.h"

#include "velmora_restaurant/printing/ui/native_system_printers.h"

extern "C" void* VelmoraPrinterSystemCreate(void)
{
    return static_cast<velmora::SystemPrinters*>(new velmora::NativeSystemPrinters);
}
