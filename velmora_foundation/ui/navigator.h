#pragma once

#include "velmora_foundation/ui/shown_page_stack.h"

#include <QPointer>

#include <qcoro/qcorotask.h>

namespace velmora {

// The stack of opened screens over a base view: a detail screen, a settings page or the map
// picker is pushed on top and popped by its back action, and the base view stays alive below it
// with its state. The whole interface sits in one navigator, which asks for the room of the screen on
// top only. Its window does not close while an opened page holds work the user has not let go
// (TitledPage::leaveQuestion): the page asks first, and the window closes if they let it go.
class Navigator : public ShownPageStack
{
    Q_OBJECT
    Q_DISABLE_COPY(Navigator)

public:
    // `base` is the bottom view; the navigator takes it over. It may be null, the bottom view then
    // being added later with addWidget: a view built in place, as a child of the navigator, is
    // polished by the style once instead of again for each parent it is moved into.
    explicit Navigator(QWidget* base, QWidget* parent = nullptr);

    // The nearest navigator above `widget`, or none.
    static Navigator* of(const QWidget* widget);

    // Opens `page` on top of the navigator above `from` and takes ownership of it. With no
    // navigator above `from` (a screen shown on its own) the page opens as a window of its own.
    static void push(QWidget* from, QWidget* page);
    // Closes `page`: the screen below shows again and the page is deleted later.
    static void pop(QWidget* page);
    // Completes when `page` has been popped and deleted, or destroyed in any other way.
    static QCoro::Task<> closed(QWidget* page);

    // The number of pages above the base view, and the one shown.
    int depth() const;
    QWidget* top() const;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The window whose closing the navigator watches.
    QPointer<QWidget> m_window;
};

} // namespace velmora
