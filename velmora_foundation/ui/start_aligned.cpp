#include "velmora_foundation/ui/start_aligned.h"

#include "velmora_foundation/core/text/app_l10n.h"

#include <QLabel>

namespace velmora {

void alignToStart(QLabel* label, const QString& language)
{
    const bool rtl = AppL10n::of(language).layoutDirection() == Qt::RightToLeft;
    label->setAlignment(Qt::AlignAbsolute | Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft));
}

} // namespace velmora
