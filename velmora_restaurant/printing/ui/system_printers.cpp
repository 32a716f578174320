#include "velmora_restaurant/printing/ui/system_printers.h"

#include "velmora_foundation/core/platform/program_library.h"
#include "velmora_restaurant/printing/domain/printing_log_tag.h"
#include "velmora_restaurant/printing/ui/printer_module.h"

#include <QHash>

namespace velmora {

QString systemPrintersLibraryPath()
{
    return ProgramLibrary::path(printer_module::libraryName);
}

SystemPrinters* openSystemPrinters(const QString& libraryPath)
{
    // One set of printers per library for the whole run (the program has one; tests open others).
    // Never deleted: their code lives in the library, which stays loaded, and the print worker may
    // still be inside a job when the program ends.
    static auto* const opened = new QHash<QString, SystemPrinters*>;
    if (SystemPrinters* found = opened->value(libraryPath))
        return found;
    using Create = void* (*)();
    const auto create = ProgramLibrary::entryAs<Create>(libraryPath, printer_module::createEntry, kPrintingLogTag);
    if (!create)
        return nullptr;
    auto* printers = static_cast<SystemPrinters*>(create());
    if (printers)
        opened->insert(libraryPath, printers);
    return printers;
}

} // namespace velmora
