/*
 * Puts a short message bar at the foot of a window and takes it away again by timer, button or
 * successor. The private show() records the text and key, deletes a marked bar found among the
 * window's direct children and creates a NoticeBar, which fills its layout, watches the window for
 * resizes and places itself. The mark is a dynamic property; a bar dismissed by a button clears it
 * before its deferred deletion. The recorded text and key are shared by all windows and outlive
 * the bar.
 */
#include "velmora_foundation/ui/notice.h"

#include "velmora_foundation/ui/bottom_room.h"
#include "velmora_foundation/ui/style_kinds.h"
#include "velmora_foundation/ui/widget_style.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

namespace velmora {

namespace {

struct NoticeTestHooks
{
    QString lastText;
    QString lastKey;
};

NoticeTestHooks& noticeHooks()
{
    static NoticeTestHooks instance;
    return instance;
}

constexpr char kNoticeMark[] = "velmoraNotice";

// The bar itself: a child of the window that keeps itself at the window's bottom centre.
class NoticeBar : public VmSnackBar
{
public:
    NoticeBar(QWidget* window, const QString& text, const QString& key, std::optional<Notice::Action> action,
              Notice::Placement placement)
        : VmSnackBar(window), m_placement{std::move(placement)}
    {
        setObjectName(key.isEmpty() ? QStringLiteral("notice") : key);
        setProperty(kNoticeMark, true);
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(16, 10, 8, 10);
        auto* label = new QLabel(text, this);
        label->setObjectName(objectName() + QStringLiteral("-text"));
        label->setWordWrap(true);
        layout->addWidget(label, 1);
        if (action) {
            auto* button = new VmTextButton(WidgetStyle::literal(action->label), this);
            button->setObjectName(objectName() + QStringLiteral("-action"));
            // Keeps its own copy of the callback, since `action` is a constructor parameter and is
            // gone by the time of a click.
            QObject::connect(button, &QPushButton::clicked, this, [this, run = action->run] {
                // The bar goes first: the action may open a page or replace the window's content.
                hide();
                // With the mark off, a notice shown by run() leaves this bar to deleteLater().
                // Still marked, the bar would be deleted inside show(), together with the button
                // whose click is being handled.
                setProperty(kNoticeMark, false);
                deleteLater();
                if (run)
                    run();
            });
            layout->addWidget(button);
        }
        const bool stays = action && action->stays;
        if (stays) {
            auto* close = new VmSnackBarClose(QStringLiteral("✕"), this);
            close->setObjectName(objectName() + QStringLiteral("-close"));
            QObject::connect(close, &QPushButton::clicked, this, [this] {
                hide();
                setProperty(kNoticeMark, false);
                deleteLater();
            });
            layout->addWidget(close);
        }
        window->installEventFilter(this);
        // Needs the children in the layout already, because fitHeight() measures them.
        place();
        // The bar is the timer's context object, so nothing fires if a newer notice has deleted it
        // first.
        if (!stays)
            QTimer::singleShot(m_placement.shownMs, this, &QObject::deleteLater);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parent() && event->type() == QEvent::Resize) {
            place();
            // Again once the window's pages are laid out at the new size: a floating bar may have
            // come or gone with it.
            QTimer::singleShot(0, this, &NoticeBar::place);
        }
        return false;
    }

private:
    void place()
    {
        const QWidget* window = parentWidget();
        const QRect area = m_placement.area ? m_placement.area(window) : QRect();
        if (!area.isEmpty()) {
            // With the default placement, an area 800 wide gives min(560, 768) = 560, and one 100
            // wide gives 68, raised to 120. The width is set first because the height depends on
            // it.
            setFixedWidth(std::max(std::min(m_placement.maxWidth, area.width() - 2 * m_placement.sideMargin), 120));
            fitHeight();
            // QRect::bottom() is top + height - 1, so the + 1 puts the bar's foot exactly on the
            // area's lower edge.
            move(area.left() + (area.width() - this->width()) / 2, area.bottom() + 1 - height());
            raise();
            return;
        }
        const int width = std::min(m_placement.maxWidth, window->width() - 2 * m_placement.sideMargin);
        setFixedWidth(std::max(width, 120));
        fitHeight();
        // Above a bar floating over the window's foot, as the pages end above it.
        const int bottom =
            (m_placement.bottomMargin ? m_placement.bottomMargin(window->height()) : 16) + floatingFootRoom(window);
        // In a window 600 high, a bar 44 high with a bottom of 16 lands at y = 540.
        move((window->width() - this->width()) / 2, window->height() - height() - bottom);
        raise();
    }

    // As tall as its text needs at the width it has, on as many lines as that takes.
    void fitHeight()
    {
        layout()->activate();
        const int needed = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width()) : sizeHint().height();
        resize(width(), std::max(needed, minimumSizeHint().height()));
    }

    // Held by value, as place() reads it again on resizes long after show() has returned.
    Notice::Placement m_placement;
};

} // namespace

void Notice::show(QWidget* anchor, const QString& text, const QString& key, std::optional<Action> action)
{
    show(anchor, text, key, std::move(action), Placement{});
}

void Notice::show(QWidget* anchor, const QString& text, const QString& key, const Placement& placement)
{
    show(anchor, text, key, std::nullopt, placement);
}

void Notice::show(QWidget* anchor, const QString& text, const QString& key, std::optional<Action> action,
                  const Placement& placement)
{
    // Recorded ahead of the anchor check, so a notice without an anchor still counts as asked for.
    noticeHooks().lastText = text;
    noticeHooks().lastKey = key;
    if (!anchor)
        return;
    QWidget* window = anchor->window();
    const QList<QWidget*> shown = window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* previous : shown) {
        if (previous->property(kNoticeMark).toBool())
            delete previous;
    }
    auto* bar = new NoticeBar(window, text, key, std::move(action), placement);
    bar->show();
}

QString Notice::lastText()
{
    return noticeHooks().lastText;
}

QString Notice::lastKey()
{
    return noticeHooks().lastKey;
}

void Notice::resetTestHooks()
{
    noticeHooks() = {};
}

} // namespace velmora
