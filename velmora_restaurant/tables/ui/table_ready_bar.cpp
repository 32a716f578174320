/*
 * Announces the first of the board's alerts and offers two separate answers to it: a tap on the
 * text calls m_onOpen, the button acknowledges. The text is a plain label, so its taps are caught
 * by an event filter. Each rebuild reads the alerts again and hides the bar when there are none.
 */
#include "velmora_restaurant/tables/ui/table_ready_bar.h"

#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_restaurant/tables/l10n/table_board_strings.h"
#include "velmora_restaurant/tables/state/table_board_controller.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>

namespace velmora {

TableReadyBar::TableReadyBar(TableBoardController& board, const LocaleController* locale, std::function<void()> onOpen,
                             QWidget* parent)
    : TableBar(board, locale, "tb-ready-bar", "tb-ready-bar-ack", parent), m_onOpen(std::move(onOpen))
{
    setObjectName(QStringLiteral("tb-ready"));
    m_text->setCursor(Qt::PointingHandCursor);
    // QLabel has no clicked signal, so the mouse release is watched for in eventFilter.
    m_text->installEventFilter(this);
    connect(m_action, &QPushButton::clicked, this, [this] {
        // Read at the moment of the click: the order acknowledged is the first alert now, and the
        // list may have emptied since the last drawing.
        const QList<BoardEntry> alerts = m_board.alerts();
        if (!alerts.isEmpty())
            m_board.acknowledge(alerts.first().order.orderId);
    });
    rebuild();
}

void TableReadyBar::rebuild()
{
    const QList<BoardEntry> alerts = m_board.alerts();
    // Also before the bar is first shown: a bar never hidden would show with its column.
    setHidden(alerts.isEmpty());
    if (alerts.isEmpty())
        return;
    const QString language = this->language();
    const TableBoardStrings t(language);
    draw(IconName::cloche, t(u"tb_ready_bar", {{QStringLiteral("t"), alerts.first().table.label}}), alerts.size() - 1,
         t(u"tb_got_it"), language, vm(this).success);
}

bool TableReadyBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_text && event->type() == QEvent::MouseButtonRelease) {
        if (m_onOpen)
            m_onOpen();
        // The release counts as handled even without a callback and does not reach the label.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace velmora
