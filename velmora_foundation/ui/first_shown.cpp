/*
 * An event filter owned by the widget it watches waits for the first show event, then detaches
 * itself and runs the stored action.
 */
#include "velmora_foundation/ui/first_shown.h"

#include <QEvent>
#include <QWidget>

namespace velmora {

namespace {

class FirstShown : public QObject
{
public:
    FirstShown(QWidget* widget, std::function<void()> action) : QObject(widget), m_action(std::move(action))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            // Detached before the action runs, so a show event that the action itself causes
            // cannot start it again.
            watched->removeEventFilter(this);
            const std::function<void()> action = std::move(m_action);
            deleteLater();
            action();
        }
        return false;
    }

private:
    std::function<void()> m_action;
};

} // namespace

void whenFirstShown(QWidget* widget, std::function<void()> action)
{
    new FirstShown(widget, std::move(action));
}

} // namespace velmora
