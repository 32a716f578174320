#pragma once

#include "velmora_foundation/ui/theme/vm_text_spec.h"

#include <QColor>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

namespace velmora {

// Small styling steps of the order screens. Each changes the widget only when the value differs,
// so the 200 cards of a board can apply them on every rebuild at no cost.
class OrderStyle
{
public:
    OrderStyle() = delete;

    // The font of a text role in the script of `language`, optionally bolder.
    static void setRole(QWidget* widget, const QString& language, VmTextRole role, int weight = 0);
    static void setTextColor(QWidget* widget, const QColor& color);
    // The style sheet variant ("vmKind": "outlined", "success"...; empty: the filled default).
    static void setKind(QWidget* widget, const QString& kind);
    // The size variant of the order buttons ("vmSize": "compact" 44 px, "regular" 48 px).
    static void setSize(QWidget* widget, const QString& size);
    static void setText(QLabel* label, const QString& text);
    static void setText(QPushButton* button, const QString& text);
    static void setVisible(QWidget* widget, bool visible);
    static void setEnabled(QWidget* widget, bool enabled);
    static void setToolTip(QWidget* widget, const QString& text);
};

} // namespace velmora
