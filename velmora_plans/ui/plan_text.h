#pragma once

#include "velmora_foundation/ui/theme/vm_text_spec.h"

#include <QColor>
#include <QString>

class QWidget;

namespace velmora {

class BidiText;

// Small steps shared by the plan and offer views to write their texts.
class PlanText
{
public:
    PlanText() = delete;

    // A wrapping text that keeps numbers and amounts in order inside Arabic, named `key` when given.
    static BidiText* make(QWidget* parent, const QString& text, const QColor& color, const QString& languageCode,
                          VmTextRole role, bool bold = false, const QString& key = {});
    // Applies the role's font of the language's script, bold when asked, and the text colour.
    static void style(QWidget* widget, const QColor& color, const QString& languageCode, VmTextRole role,
                      bool bold = false);
};

} // namespace velmora
