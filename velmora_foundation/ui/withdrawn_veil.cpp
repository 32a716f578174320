/*
 * Covers a widget with a translucent child and disables that widget for as long as the child
 * exists. No flag is stored: set() and isWithdrawn() both look for the veil by name among the
 * direct children. An event filter on the covered widget keeps the veil at its full size and
 * raises it over children added later.
 */
#include "velmora_foundation/ui/withdrawn_veil.h"

#include "velmora_foundation/ui/theme/vm_theme_context.h"

#include <QEvent>
#include <QPainter>

namespace velmora {

namespace {
const QString kVeilKey = QStringLiteral("withdrawn-veil");
} // namespace

WithdrawnVeil::WithdrawnVeil(QWidget* over) : QWidget(over)
{
    setObjectName(kVeilKey);
    over->installEventFilter(this);
    setGeometry(over->rect());
    raise();
    show();
}

void WithdrawnVeil::set(QWidget* widget, bool withdrawn)
{
    auto* veil = widget->findChild<WithdrawnVeil*>(kVeilKey, Qt::FindDirectChildrenOnly);
    // Asking for the state already in force changes nothing, so repeated calls don't stack veils.
    if (withdrawn == (veil != nullptr))
        return;
    widget->setEnabled(!withdrawn);
    if (withdrawn)
        new WithdrawnVeil(widget);
    else
        delete veil;
}

bool WithdrawnVeil::isWithdrawn(const QWidget* widget)
{
    return widget->findChild<WithdrawnVeil*>(kVeilKey, Qt::FindDirectChildrenOnly) != nullptr;
}

bool WithdrawnVeil::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget()) {
        if (event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        else if (event->type() == QEvent::ChildAdded)
            raise(); // what the widget makes later goes under the veil too
    }
    // The covered widget still handles the event itself.
    return false;
}

void WithdrawnVeil::paintEvent(QPaintEvent*)
{
    QColor page = vm(this).surface;
    page.setAlphaF(0.6f);
    QPainter(this).fillRect(rect(), page);
}

} // namespace velmora
