#include "velmora_foundation/ui/swap_guard.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>

namespace velmora {

namespace {

constexpr const char* kGuardedProperty = "velmoraSwapGuard";
// When the pause ends, on the filter's clock.
constexpr const char* kPausedUntilProperty = "velmoraSwapPausedUntil";
constexpr const char* kActionProperty = "velmoraSwapAction";
// Hidden on purpose since it last showed.
constexpr const char* kHiddenProperty = "velmoraSwapHidden";

// Whether the event would press the button: a mouse button over it, or a key that activates it.
bool presses(const QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Shortcut:
        return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        switch (static_cast<const QKeyEvent*>(event)->key()) {
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Select:
            return true;
        default:
            return false;
        }
    default:
        return false;
    }
}

// One filter for every guarded button.
class GuardFilter : public QObject
{
public:
    static GuardFilter& instance()
    {
        // Owned by the application, so gone with it.
        static QPointer<GuardFilter> filter;
        if (!filter)
            filter = new GuardFilter(QCoreApplication::instance());
        return *filter;
    }

    qint64 now() const { return m_clock.elapsed(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Also called while the button is being destroyed, when it is a button no more.
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (!button)
            return false;
        switch (event->type()) {
        case QEvent::HideToParent:
            button->setProperty(kHiddenProperty, true);
            return false;
        case QEvent::ShowToParent:
            // Hidden a while, shown again where its parent already shows: it takes another's place.
            // Shown with its window, or before, it takes presses at once.
            if (button->property(kHiddenProperty).toBool() && button->parentWidget() &&
                button->parentWidget()->isVisible())
                SwapGuard::pause(button);
            button->setProperty(kHiddenProperty, false);
            return false;
        default:
            return presses(event) && SwapGuard::isPaused(button);
        }
    }

private:
    explicit GuardFilter(QObject* parent) : QObject(parent) { m_clock.start(); }

    QElapsedTimer m_clock;
};

void guard(QAbstractButton* button)
{
    if (button->property(kGuardedProperty).toBool())
        return;
    button->setProperty(kGuardedProperty, true);
    button->setProperty(kHiddenProperty, button->isHidden() && button->testAttribute(Qt::WA_WState_ExplicitShowHide));
    button->installEventFilter(&GuardFilter::instance());
}

} // namespace

void SwapGuard::install(QAbstractButton* button)
{
    guard(button);
}

void SwapGuard::pause(QAbstractButton* button)
{
    guard(button);
    button->setProperty(kPausedUntilProperty, GuardFilter::instance().now() + pauseMs);
}

void SwapGuard::standFor(QAbstractButton* button, int action)
{
    const QVariant before = button->property(kActionProperty);
    button->setProperty(kActionProperty, action);
    if (before.isValid() && before.toInt() != action && button->isVisible())
        pause(button);
}

bool SwapGuard::isPaused(const QAbstractButton* button)
{
    const QVariant until = button->property(kPausedUntilProperty);
    return until.isValid() && GuardFilter::instance().now() < until.toLongLong();
}

} // namespace velmora
