/*
 * Offers picking one delimited text file through the shared dialogs, where the CSV filter also
 * lists txt and tsv.
 */
#include "velmora_restaurant/platform/text_file_picker_io.h"

#include "velmora_restaurant/platform/file_dialogs.h"

namespace velmora {

bool canPickTextFile()
{
    return FileDialogs::available();
}

QCoro::Task<std::optional<PickedFile>> pickTextFile()
{
    return FileDialogs::pickAndRead({{QStringLiteral("CSV"), {"csv", "txt", "tsv"}}});
}

} // namespace velmora
