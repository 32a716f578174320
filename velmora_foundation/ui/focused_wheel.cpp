#include "velmora_foundation/ui/focused_wheel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QWheelEvent>
#include <QWidget>

#include <optional>

namespace velmora {

namespace {

constexpr const char* kRuleProperty = "velmoraFocusedWheel";

// One filter for every control with the rule. While one of them has the focus it also watches the
// wheel across the application, to tell a movement of the wheel that scrolls the form from one
// meant for the control.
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
        switch (event->type()) {
        case QEvent::FocusIn:
            if (hasRule(watched))
                focused(static_cast<QWidget*>(watched));
            return false;
        case QEvent::FocusOut:
            if (watched == m_focused)
                unfocused();
            return false;
        case QEvent::Wheel:
            break;
        default:
            return false;
        }
        if (!watched->isWidgetType())
            return false;
        auto* receiver = static_cast<QWidget*>(watched);
        // Seen by the application's filter first: a turn anywhere but over the focused control
        // belongs to a movement that is not the control's.
        if (m_focused && !m_passing && receiver != m_focused && !m_focused->isAncestorOf(receiver))
            m_elsewhereAt = m_clock.elapsed();
        if (!hasRule(watched))
            return false;
        if (receiver->hasFocus() && !scrollingOn())
            return false;
        if (receiver->hasFocus())
            m_elsewhereAt = m_clock.elapsed();
        m_passing = true;
        event->setAccepted(passUp(receiver, static_cast<QWheelEvent*>(event)));
        m_passing = false;
        return true;
    }

private:
    explicit WheelFilter(QObject* parent) : QObject(parent) { m_clock.start(); }

    static bool hasRule(const QObject* object) { return object->property(kRuleProperty).toBool(); }

    // Given the focus, by a click, Tab or the window coming back: the user turns to the control,
    // and a movement of the wheel starting now is its.
    void focused(QWidget* control)
    {
        m_focused = control;
        m_elsewhereAt.reset();
        QCoreApplication::instance()->installEventFilter(this);
    }

    void unfocused()
    {
        m_focused = nullptr;
        m_elsewhereAt.reset();
        QCoreApplication::instance()->removeEventFilter(this);
    }

    // Whether the wheel was scrolling something else a moment ago.
    bool scrollingOn() const
    {
        return m_elsewhereAt && m_clock.elapsed() - *m_elsewhereAt < FocusedWheel::gestureGapMs;
    }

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

    QElapsedTimer m_clock;
    QPointer<QWidget> m_focused;
    // When the wheel last turned over something other than the focused control.
    std::optional<qint64> m_elsewhereAt;
    // While a turn is handed to the parents: those deliveries are the same turn.
    bool m_passing{false};
};

} // namespace

void FocusedWheel::install(QWidget* control)
{
    control->setFocusPolicy(Qt::StrongFocus);
    control->setProperty(kRuleProperty, true);
    control->installEventFilter(&WheelFilter::instance());
}

} // namespace velmora
