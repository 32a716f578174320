#pragma once

#include "velmora_foundation/ui/icons/icon_name.h"

#include <QColor>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

namespace velmora {

// The content of the table banners over the home's pages: a white icon, a white bold text and a
// white text button, at least 44 pixels high.
struct TableBarRow
{
    QLabel* icon{nullptr};
    QLabel* text{nullptr};
    QPushButton* action{nullptr};

    static TableBarRow build(QWidget* bar, const char* textKey, const char* actionKey);
    // White on `fill`, or the theme's dark surface where a light fill (the dark theme's) would leave
    // white unreadable.
    static void style(QLabel* icon, QLabel* text, QPushButton* action, IconName glyph, const QString& message,
                      const QString& actionLabel, const QString& language, const QColor& fill, const QColor& darkInk);
};

} // namespace velmora
