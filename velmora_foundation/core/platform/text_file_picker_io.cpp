#include "velmora_foundation/core/platform/text_file_picker_io.h"

#include "velmora_foundation/core/platform/file_dialogs.h"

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
