/*
 * Fills a card with the withdrawal terms, a button and one row for each request. As in the history
 * card, display() recreates the rows only when the list of requests differs from the one shown
 * last, and rewrites texts, colours and the button's state on each call. The button only emits a
 * signal; the request itself is handled outside this card.
 */
#include "velmora_restaurant/loyalty/ui/points_withdrawal_card.h"

#include "velmora_foundation/ui/card_column.h"
#include "velmora_foundation/ui/discard_later.h"
#include "velmora_foundation/ui/plain_text_label.h"
#include "velmora_foundation/ui/styled_text.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/loyalty/l10n/points_texts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

// Paid is tested first, then rejected; a request that is neither reads as awaiting, including one
// with a status this function does not know.
const UiText& statusText(const WithdrawalRequest& request)
{
    if (request.isPaid())
        return points_texts::statusPaid;
    if (request.isRejected())
        return points_texts::statusRejected;
    return points_texts::statusAwaiting;
}

} // namespace

PointsWithdrawalCard::PointsWithdrawalCard(QWidget* parent)
    : VmCard(nullptr, QMargins(16, 16, 16, 16), std::nullopt, 1, parent)
{
    setObjectName(QString::fromLatin1(key));
    QVBoxLayout* column = cardColumn(this, 6);
    // Button, heading and, later, the request rows are created as children of the widget that
    // carries the column.
    QWidget* body = column->parentWidget();
    m_title = addPlainTextLabel(column, "pts-withdraw-title");
    m_open = addPlainTextLabel(column, "pts-withdraw-open");
    m_limit = addPlainTextLabel(column, limitKey);
    m_withdraw = WidgetStyle::button(withdrawKey, "outlined", body);
    column->addWidget(m_withdraw, 0, Qt::AlignLeading);
    m_requestsHeading = plainTextLabel(body, "pts-withdraw-requests");
    column->addSpacing(6);
    column->addWidget(m_requestsHeading);
    // A nested layout of its own for the rows, so that they can be replaced without touching the
    // fixed widgets above.
    m_requests = new QVBoxLayout;
    m_requests->setSpacing(6);
    column->addLayout(m_requests);
    // Emitted without an action or amount; the receiver knows what the click means from the signal
    // alone.
    connect(m_withdraw, &QPushButton::clicked, this, &PointsWithdrawalCard::withdrawChosen);
}

PointsWithdrawalCard::~PointsWithdrawalCard() = default;

// `status` must be a loaded one; the page calls this only while the card is to be visible. Calling
// it again with the same requests keeps the row widgets.
void PointsWithdrawalCard::display(const WithdrawalStatus& status, bool busy, const QString& language)
{
    const VmColors& colors = vm(this);
    setStyledText(m_title, points_texts::withdrawalTitle.pick(language), colors.text, language, VmTextRole::titleMedium,
                  true);
    setStyledText(m_open, points_texts::withdrawalOpen.pick(language), colors.text, language, VmTextRole::bodyMedium);
    // What counts is whether a limit is present, not its value: a remaining limit of 0 is shown as
    // an amount, and only an absent limit reads as no limit.
    setStyledText(m_limit,
                  status.remainingLimitMinor
                      ? points_texts::ptsWithdrawLimit.fill(
                            language, {{QStringLiteral("amount"),
                                        points_page::pointsText(language, *status.remainingLimitMinor)}})
                      : points_texts::noLimit.pick(language),
                  colors.textMuted, language, VmTextRole::bodyMedium);
    WidgetStyle::setText(m_withdraw, points_texts::withdraw.pick(language));
    // The balance is in minor units, so 1 is the smallest amount that enables the button; 0, a
    // negative balance or a running action disables it.
    WidgetStyle::setEnabled(m_withdraw, status.balanceMinor >= 1 && !busy);
    WidgetStyle::setVisible(m_requestsHeading, !status.requests.isEmpty());
    setStyledText(m_requestsHeading, points_texts::requestsHeading.pick(language), colors.text, language,
                  VmTextRole::titleSmall, true);

    // m_shown and m_rows are replaced together and stay equal in length and order, which the loop
    // below needs to pair them by index. An empty list removes the old rows and adds none.
    if (status.requests != m_shown) {
        for (const Row& row : std::as_const(m_rows))
            discardLater(row.row);
        m_rows.clear();
        for (const WithdrawalRequest& request : status.requests) {
            Row row;
            row.row = new QWidget(m_requestsHeading->parentWidget());
            row.row->setObjectName(QString::fromLatin1(requestKeyPrefix) + request.id);
            auto* line = new QHBoxLayout(row.row);
            line->setContentsMargins(0, 0, 0, 0);
            row.start = plainTextLabel(row.row);
            line->addWidget(row.start, 1);
            row.date = plainTextLabel(row.row);
            // The date keeps to one line, while the amount and status take the rest of the width
            // through their stretch of 1.
            row.date->setWordWrap(false);
            line->addWidget(row.date, 0);
            m_requests->addWidget(row.row);
            m_rows.append(row);
        }
        m_shown = status.requests;
    }
    // Runs even when the rows were kept, since language or theme may have changed since the last
    // call.
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        const WithdrawalRequest& request = m_shown.at(i);
        const Row& row = m_rows.at(i);
        setStyledText(row.start,
                      points_page::pointsText(language, request.amountMinor) + QStringLiteral(" · ") +
                          statusText(request).pick(language),
                      colors.text, language, VmTextRole::bodyMedium);
        setStyledText(row.date, points_page::dateText(request.createdAt), colors.textMuted, language,
                      VmTextRole::bodySmall);
    }
}

} // namespace velmora
