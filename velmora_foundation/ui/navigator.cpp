#include "velmora_foundation/ui/navigator.h"

#include "velmora_foundation/core/tasks/completion.h"

#include <QPointer>

namespace velmora {

namespace {

QCoro::Task<> waitUntilGone(Completion<bool> gone)
{
    auto waiting = gone.wait();
    co_await std::move(waiting);
}

} // namespace

Navigator::Navigator(QWidget* base, QWidget* parent) : ShownPageStack(parent)
{
    setObjectName("navigator");
    if (base)
        addWidget(base);
}

Navigator* Navigator::of(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* navigator = qobject_cast<Navigator*>(const_cast<QWidget*>(w)))
            return navigator;
    }
    return nullptr;
}

void Navigator::push(QWidget* from, QWidget* page)
{
    Navigator* navigator = of(from);
    if (!navigator) {
        page->setParent(nullptr);
        page->setAttribute(Qt::WA_DeleteOnClose);
        page->show();
        return;
    }
    navigator->addWidget(page);
    navigator->setCurrentWidget(page);
}

void Navigator::pop(QWidget* page)
{
    if (!page)
        return;
    Navigator* navigator = of(page->parentWidget());
    if (navigator && navigator->indexOf(page) > 0) {
        navigator->removeWidget(page);
        navigator->setCurrentIndex(navigator->count() - 1);
    }
    page->hide();
    page->deleteLater();
}

QCoro::Task<> Navigator::closed(QWidget* page)
{
    Completion<bool> gone;
    auto resolve = gone.resolver();
    if (page)
        QObject::connect(page, &QObject::destroyed, page, [resolve] { resolve(true); });
    else
        resolve(true);
    return waitUntilGone(std::move(gone));
}

int Navigator::depth() const
{
    return count() - 1;
}

QWidget* Navigator::top() const
{
    return currentWidget();
}

} // namespace velmora
