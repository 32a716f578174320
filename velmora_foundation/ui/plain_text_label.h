#pragma once

#include "velmora_foundation/ui/widget_style.h"

#include <QLabel>

namespace velmora {

// A word-wrapping label named `key` (when given) that shows its text as plain text: names and
// texts from the platform are never read as markup.
inline QLabel* plainTextLabel(QWidget* parent, const char* key = nullptr)
{
    QLabel* label = WidgetStyle::label(parent, key);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace velmora
