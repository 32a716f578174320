#include "velmora_foundation/ui/focused_wheel.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWheelEvent>
#include <QWidget>

namespace velmora {

namespace {

// One filter for every control with the rule.
class WheelFilter : public QObject
{
public:
    static WheelFilter& instance()
    {
        static WheelFilter* filter = new WheelFilter(QCoreApplication::instance());
        return *filter;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Wheel)
            return false;
        auto* control = static_cast<QWidget*>(watched);
        if (control->hasFocus())
            return false;
        event->setAccepted(passUp(control, static_cast<QWheelEvent*>(event)));
        return true;
    }

private:
    using QObject::QObject;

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

void FocusedWheel::install(QWidget* control)
{
    control->setFocusPolicy(Qt::StrongFocus);
    control->installEventFilter(&WheelFilter::instance());
}

} // namespace velmora
