/*
 * A tool button whose look is set from outside: the constructor gives it no icon or text, so
 * present() must be called once before it is seen and again after each change.
 */
#include "velmora_restaurant/team/ui/pin_toggle.h"

#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_restaurant/team/l10n/staff_screen_texts.h"

namespace velmora {

PinToggle::PinToggle(const char* key, QWidget* parent) : QToolButton(parent)
{
    setObjectName(QString::fromLatin1(key));
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    setIconSize(QSize(22, 22));
}

PinToggle::~PinToggle() = default;

// With `shown` true it draws eyeOff with the hidePin text.
void PinToggle::present(bool shown, const QString& language, const QColor& color)
{
    const QString tip = (shown ? staff_screen_texts::hidePin : staff_screen_texts::showPin).pick(language);
    setIcon(Icons::icon(shown ? IconName::eyeOff : IconName::eye, color));
    setToolTip(tip);
    setAccessibleName(tip);
}

} // namespace velmora
