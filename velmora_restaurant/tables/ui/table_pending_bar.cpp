#include "velmora_restaurant/tables/ui/table_pending_bar.h"

#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/follow_language_and_theme.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/tables/l10n/table_board_strings.h"
#include "velmora_restaurant/tables/state/table_board_controller.h"
#include "velmora_restaurant/tables/ui/table_bar_row.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace velmora {

TablePendingBar::TablePendingBar(TableBoardController& board, const LocaleController* locale,
                                 std::function<void()> onOpen, QWidget* parent)
    : QWidget(parent), m_board(board), m_locale(locale)
{
    setObjectName(QStringLiteral("tb-pending"));
    const TableBarRow row = TableBarRow::build(this, "tb-pending-bar", "tb-pending-open");
    m_icon = row.icon;
    m_text = row.text;
    m_open = row.action;
    connect(m_open, &QPushButton::clicked, this, [onOpen] { onOpen(); });
    connect(&m_board, &TableBoardController::changed, this, &TablePendingBar::rebuild);
    followLanguageAndTheme(this, m_locale, &TablePendingBar::rebuild);
    rebuild();
}

void TablePendingBar::setAllowed(bool allowed)
{
    m_allowed = allowed;
    rebuild();
}

void TablePendingBar::rebuild()
{
    const QList<BoardEntry> pending = m_board.pending();
    // Also before the bar is first shown: a bar never hidden would show with its column.
    setHidden(!(m_allowed && !pending.isEmpty()));
    if (pending.isEmpty())
        return;
    const QString language = m_locale ? m_locale->locale() : QStringLiteral("ar");
    const TableBoardStrings t(language);
    const VmColors& colors = vm(this);
    const BoardEntry& first = pending.first();
    const bool late = first.order.minutes >= TableBoardController::lateMinutes;
    QString text = late ? t(u"tb_pending_late", {{QStringLiteral("t"), first.table.label},
                                                 {QStringLiteral("m"), QString::number(first.order.minutes)}})
                        : t(u"tb_pending_bar", {{QStringLiteral("t"), first.table.label}});
    if (pending.size() >= 2)
        text += QStringLiteral(" (+%1)").arg(pending.size() - 1);
    m_fill = late ? colors.error : colors.warning;
    TableBarRow::style(m_icon, m_text, m_open, IconName::table, text, t(u"tb_open"), language, m_fill, colors.surface);
    update();
}

void TablePendingBar::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), m_fill);
}

} // namespace velmora
