/*
 * Turns the board's pending list into a single banner line, deciding whether it shows, which table
 * it names and in which colour. The constructor and setAllowed both end in rebuild, which reads
 * the board again each time, so the bar keeps no copy of the orders.
 */
#include "velmora_restaurant/tables/ui/table_pending_bar.h"

#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_restaurant/tables/l10n/table_board_strings.h"
#include "velmora_restaurant/tables/state/table_board_controller.h"

#include <QPushButton>

namespace velmora {

TablePendingBar::TablePendingBar(TableBoardController& board, const LocaleController* locale,
                                 std::function<void()> onOpen, QWidget* parent)
    : TableBar(board, locale, "tb-pending-bar", "tb-pending-open", parent)
{
    setObjectName(QStringLiteral("tb-pending"));
    connect(m_action, &QPushButton::clicked, this, [onOpen] { onOpen(); });
    // A base constructor cannot reach this override, so the first fill is done here, once the
    // object name and the click are set.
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
    // first() needs a non-empty list. A bar hidden only by setAllowed(false) passes this point and
    // is still drawn.
    if (pending.isEmpty())
        return;
    const QString language = this->language();
    const TableBoardStrings t(language);
    const VmColors& colors = vm(this);
    const BoardEntry& first = pending.first();
    const bool late = first.order.minutes >= TableBoardController::lateMinutes;
    const QString text = late ? t(u"tb_pending_late", {{QStringLiteral("t"), first.table.label},
                                                       {QStringLiteral("m"), QString::number(first.order.minutes)}})
                              : t(u"tb_pending_bar", {{QStringLiteral("t"), first.table.label}});
    // The number is how many wait besides the named one: three pending orders give 2, a single one
    // gives 0.
    draw(IconName::table, text, pending.size() - 1, t(u"tb_open"), language, late ? colors.error : colors.warning);
}

} // namespace velmora
