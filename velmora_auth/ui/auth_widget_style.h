#pragma once

#include "velmora_foundation/ui/theme/vm_text_spec.h"

#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

namespace velmora {

// Small styling steps shared by the sign-in screens. Each changes the widget only when the value
// differs, so a screen can apply them on every rebuild without relayout or repolish.
class AuthWidgetStyle
{
public:
    AuthWidgetStyle() = delete;

    // The font of a text role in the script of `languageCode`.
    static QFont font(const QString& languageCode, VmTextRole role);
    static void setRole(QWidget* widget, const QString& languageCode, VmTextRole role);
    // The colour the widget writes its text in.
    static void setTextColor(QWidget* widget, const QColor& color);
    // The style sheet variant ("vmKind"; null is the default filled button), repolished at once.
    static void setKind(QWidget* widget, const char* kind);

    // A word-wrapping label, named `key` when given.
    static QLabel* label(QWidget* parent, const char* key = nullptr);
    // A push button named `key` of the style sheet variant `kind` (null: filled); `withIcon` makes
    // it an IconLabelButton.
    static QPushButton* button(const char* key, const char* kind, QWidget* parent, bool withIcon = false);
};

} // namespace velmora
