/*
 * Builds the widgets for a single order from one input, top to bottom: head, origin, lines,
 * waiting time with its answers, then the remaining actions. All of it happens in the constructor,
 * with two helpers that turn an order line into display text and a status into a string key.
 * Nothing here updates the labels later, so a changed order needs a new row. The buttons do no
 * work of their own: each click leaves as a signal of the row, and whoever made the row must
 * connect it.
 */
#include "velmora_restaurant/tables/ui/table_order_row.h"

#include "velmora_foundation/core/text/app_l10n.h"
#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/ui/start_aligned.h"
#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/tables/l10n/table_board_strings.h"
#include "velmora_restaurant/tables/state/table_board_controller.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

// Two of an item with the note "no salt" reads "2 × name — no salt". The name stands between
// U+2068 and U+2069, the Unicode first-strong isolate and its end, so a name written in the other
// direction cannot reorder the count and the sign before it.
QString tableOrderRowLineText(const BoardLine& line, const QString& language)
{
    QString text = QString::number(line.quantity) + QStringLiteral(" × ") + QChar(0x2068) + line.name.pick(language) +
                   QChar(0x2069);
    // A note that is absent and one that is empty give the same text, without a dangling dash.
    if (line.note && !line.note->isEmpty())
        text += QStringLiteral(" — ") + *line.note;
    // The text as a whole takes the direction of the interface language, not that of its first
    // letter.
    return inDirection(AppL10n::of(language).layoutDirection(), text);
}

// Gives a key for the strings table, not text to show. Any status other than READY and PLACED, an
// unknown or empty one included, counts as being prepared.
QString statusKey(const QString& status)
{
    if (status == u"READY")
        return QStringLiteral("tb_ready_state");
    if (status == u"PLACED")
        return QStringLiteral("tb_new");
    return QStringLiteral("tb_preparing");
}

} // namespace

// Every label and button has the row as its parent and is deleted with it. The input is read
// during construction and not kept, and the order number goes into the object names so that the
// parts of different orders can be told apart.
TableOrderRow::TableOrderRow(const Input& input, const VmColors& colors, QWidget* parent)
    : RoundedStrip(colors.surfaceLow, parent)
{
    const TableBoardStrings t(input.language);
    const BoardOrder& order = input.order;
    const QString number = QString::number(order.number);
    setObjectName(QStringLiteral("tb-order-") + number);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 8, 10, 8);
    column->setSpacing(4);

    // The number and the state, then who placed it.
    auto* head = new QHBoxLayout;
    head->setSpacing(8);
    auto* numberLabel = new QLabel(ltrIsolate(QStringLiteral("#") + number), this);
    WidgetStyle::setTextStyle(numberLabel, colors.text, input.language, VmTextRole::titleSmall, true);
    head->addWidget(numberLabel);
    head->addStretch(1);
    auto* status = new QLabel(t(statusKey(order.status)), this);
    // The colour sets READY apart from the rest: new orders and those in preparation share the
    // plain text colour.
    WidgetStyle::setTextStyle(status, order.status == u"READY" ? colors.success : colors.text, input.language,
                              VmTextRole::labelLarge, true);
    head->addWidget(status);
    column->addLayout(head);
    // A staff order whose author has no name says nothing of its origin rather than "placed by:"
    // alone: the card names the table already.
    const QString staffName = order.origin.staffName.value_or(QString());
    if (order.origin.fromCustomer || !staffName.isEmpty()) {
        // The customer's text takes the table label alone, while the staff text also needs the
        // name, which the condition above has made sure is not empty.
        const QString origin =
            order.origin.fromCustomer
                ? t(u"origin_customer", {{QStringLiteral("t"), input.tableLabel}})
                : t(u"origin_staff", {{QStringLiteral("t"), input.tableLabel}, {QStringLiteral("n"), staffName}});
        auto* originLabel = new QLabel(origin, this);
        originLabel->setObjectName(QStringLiteral("tb-origin-") + number);
        originLabel->setWordWrap(true);
        WidgetStyle::setTextStyle(originLabel, colors.textMuted, input.language, VmTextRole::bodySmall);
        column->addWidget(originLabel);
    }

    for (const BoardLine& line : order.lines) {
        auto* text = new QLabel(tableOrderRowLineText(line, input.language), this);
        text->setWordWrap(true);
        // The style is set before the height limit below, because that limit is measured from the
        // label's current font. With a line spacing of 20 it comes to 20 * 2 + 2 = 42 pixels.
        WidgetStyle::setTextStyle(text, colors.text, input.language, VmTextRole::bodyMedium);
        // A line starts with its count: aligned by its text it would go to the left in Arabic.
        alignToStart(text, input.language);
        // At most two lines of text.
        text->setMaximumHeight(text->fontMetrics().lineSpacing() * 2 + 2);
        column->addWidget(text);
    }

    // The waiting time appears whether or not this board can answer; the two buttons need
    // canRespond as well.
    if (order.awaitingAccept()) {
        auto* since = new QLabel(t(u"tb_since", {{QStringLiteral("m"), QString::number(order.minutes)}}), this);
        since->setObjectName(QStringLiteral("tb-since-") + number);
        // The limit itself already counts as late: the colour turns at exactly lateMinutes, not
        // one minute after.
        WidgetStyle::setTextStyle(since,
                                  order.minutes >= TableBoardController::lateMinutes ? colors.error : colors.textMuted,
                                  input.language, VmTextRole::labelMedium, true);
        column->addWidget(since);
        if (input.canRespond) {
            auto* answers = new QHBoxLayout;
            auto* accept = WidgetStyle::button(nullptr, nullptr, this);
            accept->setObjectName(QStringLiteral("tb-accept-") + number);
            WidgetStyle::setText(accept, t(u"tb_accept"));
            auto* reject = WidgetStyle::button(nullptr, "outlined", this);
            reject->setObjectName(QStringLiteral("tb-reject-") + number);
            WidgetStyle::setText(reject, t(u"tb_reject"));
            for (QPushButton* button : {accept, reject}) {
                button->setMinimumHeight(44);
                // While an answer is running both buttons stay visible but disabled, so a second
                // click cannot send another answer or the opposite one.
                button->setEnabled(!input.busy);
            }
            connect(accept, &QPushButton::clicked, this, &TableOrderRow::acceptClicked);
            connect(reject, &QPushButton::clicked, this, &TableOrderRow::rejectClicked);
            // The stretch factors 2 and 1 give accept about two thirds of the width and reject one
            // third.
            answers->addWidget(accept, 2);
            answers->addWidget(reject, 1);
            column->addLayout(answers);
        }
    }

    // The two actions are independent of each other. Both have stretch 1, so one alone fills the
    // row and two share it evenly; with neither, no empty layout is added to the column.
    if (input.markReadyAllowed || input.alerting) {
        auto* actions = new QHBoxLayout;
        if (input.markReadyAllowed) {
            auto* ready = WidgetStyle::button(nullptr, nullptr, this);
            ready->setObjectName(QStringLiteral("tb-ready-") + number);
            WidgetStyle::setText(ready, t(u"tb_mark_ready"));
            ready->setMinimumHeight(44);
            connect(ready, &QPushButton::clicked, this, &TableOrderRow::markReadyClicked);
            actions->addWidget(ready, 1);
        }
        if (input.alerting) {
            auto* ack = WidgetStyle::button(nullptr, "outlined", this);
            ack->setObjectName(QStringLiteral("tb-ack-") + number);
            WidgetStyle::setText(ack, t(u"tb_got_it"));
            ack->setMinimumHeight(44);
            connect(ack, &QPushButton::clicked, this, &TableOrderRow::acknowledgeClicked);
            actions->addWidget(ack, 1);
        }
        column->addLayout(actions);
    }
}

} // namespace velmora
