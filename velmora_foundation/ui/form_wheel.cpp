#include "velmora_foundation/ui/form_wheel.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QPointer>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWidget>

namespace velmora {

namespace {

// A control whose value the wheel would change. Scroll bars scroll: the wheel stays theirs.
bool holdsValue(const QObject* object)
{
    if (qobject_cast<const QComboBox*>(object) || qobject_cast<const QAbstractSpinBox*>(object))
        return true;
    return qobject_cast<const QAbstractSlider*>(object) && !qobject_cast<const QScrollBar*>(object);
}

void keepFocusFromWheel(QWidget* control)
{
    if ((control->focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus)
        control->setFocusPolicy(Qt::StrongFocus);
}

// One filter on the application: it sees every widget as it is polished and every turn of the
// wheel before the widget it is meant for.
class WheelFilter : public QObject
{
public:
    explicit WheelFilter(QObject* parent) : QObject(parent) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if ((type != QEvent::Wheel && type != QEvent::Polish) || !holdsValue(watched))
            return false;
        auto* control = static_cast<QWidget*>(watched);
        if (type == QEvent::Polish) {
            keepFocusFromWheel(control);
            return false;
        }
        if (control->window()->windowType() == Qt::Popup)
            return false;
        event->setAccepted(passUp(control, static_cast<QWheelEvent*>(event)));
        return true;
    }

private:
    // Offers the wheel to the control's parents in turn, as Qt offers an event its receiver ignores,
    // until one takes it; true when one did. Done here rather than left to Qt, which passes on only
    // the wheel of the device itself, not a wheel event sent by the program.
    static bool passUp(QWidget* control, const QWheelEvent* wheel)
    {
        QPointF at = wheel->position();
        for (QWidget* from = control; !from->isWindow() && !from->testAttribute(Qt::WA_NoMousePropagation);) {
            at += from->pos();
            from = from->parentWidget();
            if (!from)
                break;
            QWheelEvent passed(at, wheel->globalPosition(), wheel->pixelDelta(), wheel->angleDelta(), wheel->buttons(),
                               wheel->modifiers(), wheel->phase(), wheel->inverted(), wheel->source(),
                               wheel->pointingDevice());
            passed.setTimestamp(wheel->timestamp());
            if (QCoreApplication::sendEvent(from, &passed) && passed.isAccepted())
                return true;
        }
        return false;
    }
};

} // namespace

void FormWheel::install()
{
    // Owned by the application, so gone with it.
    static QPointer<WheelFilter> installed;
    if (installed)
        return;
    installed = new WheelFilter(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(installed);
    // Controls made before now were polished without the rule.
    for (QWidget* widget : QApplication::allWidgets()) {
        if (holdsValue(widget))
            keepFocusFromWheel(widget);
    }
}

} // namespace velmora
