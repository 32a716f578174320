#include "velmora_restaurant/tables/ui/table_ready_bar.h"

#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/follow_language_and_theme.h"
#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/tables/l10n/table_board_strings.h"
#include "velmora_restaurant/tables/state/table_board_controller.h"
#include "velmora_restaurant/tables/ui/table_bar_row.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace velmora {

TableReadyBar::TableReadyBar(TableBoardController& board, const LocaleController* locale, std::function<void()> onOpen,
                             QWidget* parent)
    : QWidget(parent), m_board(board), m_locale(locale), m_onOpen(std::move(onOpen))
{
    setObjectName(QStringLiteral("tb-ready"));
    const TableBarRow row = TableBarRow::build(this, "tb-ready-bar", "tb-ready-bar-ack");
    m_icon = row.icon;
    m_text = row.text;
    m_ack = row.action;
    m_text->setCursor(Qt::PointingHandCursor);
    m_text->installEventFilter(this);
    connect(m_ack, &QPushButton::clicked, this, [this] {
        const QList<BoardEntry> alerts = m_board.alerts();
        if (!alerts.isEmpty())
            m_board.acknowledge(alerts.first().order.orderId);
    });
    connect(&m_board, &TableBoardController::changed, this, &TableReadyBar::rebuild);
    followLanguageAndTheme(this, m_locale, &TableReadyBar::rebuild);
    rebuild();
}

void TableReadyBar::rebuild()
{
    const QList<BoardEntry> alerts = m_board.alerts();
    // Also before the bar is first shown: a bar never hidden would show with its column.
    setHidden(alerts.isEmpty());
    if (alerts.isEmpty())
        return;
    const QString language = m_locale ? m_locale->locale() : QStringLiteral("ar");
    const TableBoardStrings t(language);
    QString text = t(u"tb_ready_bar", {{QStringLiteral("t"), alerts.first().table.label}});
    if (alerts.size() >= 2)
        text += QStringLiteral(" (+%1)").arg(alerts.size() - 1);
    const VmColors& colors = vm(this);
    TableBarRow::style(m_icon, m_text, m_ack, IconName::cloche, text, t(u"tb_got_it"), language, colors.success,
                       colors.surface);
    update();
}

bool TableReadyBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_text && event->type() == QEvent::MouseButtonRelease) {
        if (m_onOpen)
            m_onOpen();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TableReadyBar::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), vm(this).success);
}

} // namespace velmora
