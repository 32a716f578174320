/*
 * Draws one table of the live board as a card and rebuilds its content when its input changes.
 * set() compares and stores the input, then build() derives state word, colours, header, call rows
 * and order rows from it, leaving fill and border in members that paintEvent() reads later. Clicks
 * in the rows go to the board controller, directly or through the table action functions, and
 * nothing here changes the input in response: a result shows once a new input arrives through
 * set(). The header is a plain widget, so eventFilter() turns a left click on it into the open
 * callback.
 */
#include "velmora_restaurant/tables/ui/board_table_card.h"

#include "velmora_foundation/core/text/app_l10n.h"
#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/ui/discard_later.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_foundation/ui/withdrawn_veil.h"
#include "velmora_restaurant/orders/l10n/order_labels.h"
#include "velmora_restaurant/tables/l10n/table_board_strings.h"
#include "velmora_restaurant/tables/state/table_board_controller.h"
#include "velmora_restaurant/tables/ui/table_board_actions.h"
#include "velmora_restaurant/tables/ui/table_order_row.h"
#include "velmora_restaurant/tables/ui/table_request_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace velmora {

namespace {

// The red of a seated table, the same in both themes.
const QColor kOccupied = QColor::fromRgba(0xFFD93A2B);

} // namespace

// Only the outer layout is made here; the card has no content until the first set(). The side
// margins of 12 count in the width sum for the title in build().
BoardTableCard::BoardTableCard(TableBoardController& board, std::function<void(const QString& label)> onOpen,
                               QWidget* parent)
    : QWidget(parent), m_board(board), m_onOpen(std::move(onOpen))
{
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(12, 8, 12, 12);
}

void BoardTableCard::set(Input input)
{
    // m_built covers the first call: an input equal to a default-constructed one would otherwise
    // match m_input and leave the card without content.
    if (m_built && input == m_input)
        return;
    // Stored before build(), which takes no argument and reads everything from m_input.
    m_input = std::move(input);
    m_built = true;
    build();
}

void BoardTableCard::build()
{
    const VmColors& colors = vm(this);
    const TableBoardStrings t(m_input.language);
    const BoardTable& table = m_input.table;
    const QString& language = m_input.language;
    setObjectName(QStringLiteral("tb-card-") + table.label);

    // The first match wins: an order that alerts the user, then an order awaiting acceptance, then
    // the table's own status. A table whose bill is requested while a new order waits therefore
    // shows "tb_new", not "tb_occupied"; its bill row, if billCall is set, still appears below.
    const bool alerting = !m_input.alerting.isEmpty();
    const bool awaiting = std::any_of(table.orders.begin(), table.orders.end(),
                                      [](const BoardOrder& order) { return order.awaitingAccept(); });
    // These defaults stand for any status not matched below. A reserved table changes only the
    // word and keeps the muted colour.
    QColor stateColor = colors.textMuted;
    QString stateKey = QStringLiteral("tb_empty");
    if (alerting) {
        stateColor = colors.success;
        stateKey = QStringLiteral("tb_ready_state");
    } else if (awaiting) {
        stateColor = colors.warning;
        stateKey = QStringLiteral("tb_new");
    } else if (table.status == TableStatus::billRequested) {
        // The same word as an occupied table; only the colour tells that the bill was asked for.
        stateColor = colors.warning;
        stateKey = QStringLiteral("tb_occupied");
    } else if (table.status == TableStatus::occupied) {
        stateColor = kOccupied;
        stateKey = QStringLiteral("tb_occupied");
    } else if (table.status == TableStatus::reserved) {
        stateKey = QStringLiteral("tb_reserved");
    }
    m_fill = colors.surface;
    if (alerting) {
        m_fill = colors.success;
        m_fill.setAlphaF(0.14);
    }
    // The border follows alerts and waiting orders alone. An occupied table or one with its bill
    // requested keeps the thin neutral outline, even though its icon and state word are coloured.
    m_border = alerting ? colors.success : awaiting ? colors.warning : colors.outlineVariant;
    m_borderWidth = alerting || awaiting ? 2 : 1;

    // The old content may hold the button whose action brought this change.
    discardLater(m_content);
    // Header, call rows and order rows are all children of this one widget, so replacing it
    // replaces the whole content, while the card and its outer layout stay.
    m_content = new QWidget(this);
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    m_column->addWidget(m_content);

    // The header opens the table's order.
    auto* header = new QWidget(m_content);
    header->setObjectName(QStringLiteral("tb-open-") + table.label);
    header->setCursor(Qt::PointingHandCursor);
    header->setMinimumHeight(52);
    auto* headRow = new QHBoxLayout(header);
    headRow->setContentsMargins(0, 0, 0, 0);
    headRow->setSpacing(8);
    auto* icon = new QLabel(header);
    icon->setPixmap(Icons::pixmap(IconName::table, stateColor, 22, devicePixelRatioF()));
    headRow->addWidget(icon);
    auto* state = new QLabel(t(stateKey), header);
    // With the Minimum policy the size hint is also the least width, so the layout cannot squeeze
    // the state word.
    state->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    state->setObjectName(QStringLiteral("tb-state-") + table.label);
    WidgetStyle::setTextStyle(state, stateColor, language, VmTextRole::labelLarge, true);
    auto* name = new QLabel(header);
    WidgetStyle::setTextStyle(name, colors.text, language, VmTextRole::titleMedium, true);
    const QString title = t(u"table_n", {{QStringLiteral("t"), table.label}});
    // Rows that wait for the hold to end are counted in the header, whose height does not change.
    auto* waiting = new QLabel(header);
    waiting->setObjectName(QStringLiteral("tb-waiting-") + table.label);
    waiting->setVisible(m_input.waiting > 0);
    if (m_input.waiting > 0) {
        // The isolate keeps the plus sign to the left of the number when the sentence around it
        // runs right to left.
        waiting->setText(
            t(u"tb_waiting", {{QStringLiteral("n"), ltrIsolate(u'+' + QString::number(m_input.waiting))}}));
        WidgetStyle::setTextStyle(waiting, colors.textMuted, language, VmTextRole::labelMedium, true);
    }
    // The state keeps its room; the title gives way.
    const int waitingWidth = m_input.waiting > 0 ? waiting->sizeHint().width() + 8 : 0;
    // The title is cut by hand from the width the card is meant to have, as the layout has not
    // placed the new labels yet. 24 is the card's two side margins, 22 the icon and 16 the two
    // gaps of 8; a waiting label brings its own gap. With no minimum width set and a state word 70
    // wide, 320 - 24 - 22 - 16 - 70 leaves 188. The text styles must be set before this point,
    // because both size hints and the title's font metrics depend on them. The title gets at least
    // 40.
    const int room =
        (minimumWidth() > 0 ? minimumWidth() : 320) - 24 - 22 - 16 - state->sizeHint().width() - waitingWidth;
    name->setText(name->fontMetrics().elidedText(title, Qt::ElideRight, std::max(room, 40)));
    headRow->addWidget(name, 1);
    headRow->addWidget(waiting);
    headRow->addWidget(state);
    // The labels let the mouse through, so presses and releases reach the header itself, the one
    // object the event filter watches.
    for (QLabel* label : {icon, name, waiting, state})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    header->installEventFilter(this);
    // Replaced with each build, so eventFilter() matches the current header and passes over events
    // of a discarded one.
    m_header = header;
    column->addWidget(header);

    // The callbacks below copy this pointer and the ids they need. A reference into m_input would
    // change its meaning, or dangle, once set() stores the next input.
    TableBoardController* board = &m_board;
    const QString tableId = table.id;
    // A guest's call: its strip, and its button for those who may handle it.
    const auto addCall = [&](const QString& kind, IconName glyph, const QColor& color, QStringView labelKey,
                             QStringView actionKey, const QString& keyPart) {
        // Without the right to handle requests the action text is nullopt, while the call itself
        // still shows. The busy flag is looked up under the controller's request key, built from
        // table id and kind, so the waiter's call and the bill's call are tracked apart.
        TableRequestRow::Input call{glyph,
                                    color,
                                    t(labelKey),
                                    m_input.mayHandleRequests ? std::optional(t(actionKey)) : std::nullopt,
                                    QStringLiteral("tb-handle-") + keyPart + QLatin1Char('-') + table.label,
                                    m_input.busy.contains(TableBoardController::requestKey(tableId, kind)),
                                    language};
        auto* row = new TableRequestRow(
            call, [this, board, tableId, kind, language] { handleTableCall(this, *board, tableId, kind, language); },
            m_content);
        row->setObjectName(QStringLiteral("tb-") + keyPart + QLatin1Char('-') + table.label);
        // The key must match the form used in Input::gone, such as "call-WAITER" for the kind
        // "WAITER".
        WithdrawnVeil::set(row, m_input.gone.contains(QStringLiteral("call-") + kind));
        column->addWidget(row);
    };
    if (table.waiterRequested)
        addCall(QStringLiteral("WAITER"), IconName::bell, colors.error, u"tb_waiter", u"tb_handle_waiter",
                QStringLiteral("waiter"));
    if (m_input.billCall)
        addCall(QStringLiteral("BILL"), IconName::receipt, colors.warning, u"tb_bill", u"tb_handle_bill",
                QStringLiteral("bill"));

    if (table.orders.isEmpty()) {
        // Never "no orders" while orders wait for the hold to end.
        auto* none = new QLabel(m_input.waiting > 0 ? waiting->text() : t(u"tb_no_orders"), m_content);
        WidgetStyle::setTextStyle(none, colors.textMuted, language, VmTextRole::bodyMedium);
        column->addWidget(none);
    }
    for (const BoardOrder& order : table.orders) {
        TableOrderRow::Input in;
        in.order = order;
        in.tableLabel = table.label;
        in.language = language;
        // All four must hold: the user may mark orders ready, the board is print-only, the order
        // did not come from a customer, and its status is exactly "ACCEPTED". A customer's
        // accepted order thus gets no such button here.
        in.markReadyAllowed =
            m_input.mayMarkReady && m_input.printOnly && !order.origin.fromCustomer && order.status == u"ACCEPTED";
        in.alerting = m_input.alerting.contains(order.orderId);
        in.canRespond = m_input.canRespond;
        in.busy = m_input.busy.contains(order.orderId);
        auto* row = new TableOrderRow(in, colors, m_content);
        const QString orderId = order.orderId;
        // The dialogs of accepting and rejecting name the order and its table.
        const QString heading = orderHeading(AppL10n::of(language), QString::number(order.number), title, std::nullopt);
        connect(row, &TableOrderRow::acceptClicked, this, [this, board, orderId, language, heading] {
            acceptTableOrder(this, *board, orderId, language, heading);
        });
        connect(row, &TableOrderRow::rejectClicked, this, [this, board, orderId, language, heading] {
            rejectTableOrder(this, *board, orderId, language, heading);
        });
        connect(row, &TableOrderRow::markReadyClicked, this,
                [this, board, orderId] { markTableOrderReady(this, *board, orderId); });
        // Acknowledging goes straight to the controller, without the heading, language or parent
        // widget that the other actions pass on.
        connect(row, &TableOrderRow::acknowledgeClicked, this, [board, orderId] { board->acknowledge(orderId); });
        WithdrawnVeil::set(row, m_input.gone.contains(orderId));
        column->addWidget(row);
    }
    // Fill and border are painted by the card, not by its children, so a change of state has to
    // ask for a repaint itself.
    update();
}

QSize BoardTableCard::sizeHint() const
{
    // A set minimum width is taken as the final width. At 300 the height is what the layout needs
    // when its texts wrap at 300, rather than at their preferred width.
    const int width = minimumWidth() > 0 ? minimumWidth() : QWidget::sizeHint().width();
    const int height =
        m_column->hasHeightForWidth() ? m_column->totalHeightForWidth(width) : m_column->totalSizeHint().height();
    return {width, height};
}

bool BoardTableCard::eventFilter(QObject* watched, QEvent* event)
{
    // Consuming the press keeps it from travelling on to the card and its parents.
    if (watched == m_header && event->type() == QEvent::MouseButtonPress)
        return true;
    if (watched == m_header && event->type() == QEvent::MouseButtonRelease) {
        const auto* release = static_cast<QMouseEvent*>(event);
        // The open callback runs on release, so dragging off the header before letting go cancels
        // the tap. Other buttons do nothing, yet their release is consumed too. An empty callback
        // is allowed.
        if (release->button() == Qt::LeftButton && m_header->rect().contains(release->position().toPoint()) && m_onOpen)
            m_onOpen(m_input.table.label);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void BoardTableCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The pen is centred on the outline, so half its width would fall outside the widget and be
    // clipped. A border of 2 moves the rectangle in by 1, a border of 1 by 0.5.
    const qreal inset = m_borderWidth / 2.0;
    painter.setPen(QPen(m_border, m_borderWidth));
    painter.setBrush(m_fill);
    painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), 16, 16);
}

} // namespace velmora
