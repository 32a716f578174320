/*
 * Builds two equal cards for the credited and pending amounts, with a question button and two
 * lines of text below, and fills them on demand. The constructor creates the widgets without any
 * text and keeps pointers to them; display() then writes the texts, colours and styles from the
 * summary and language it is given. Nothing of the summary is stored, so new figures, another
 * language or another theme reach the screen only through a further display() call.
 */
#include "velmora_restaurant/loyalty/ui/points_balances.h"

#include "velmora_foundation/ui/card_column.h"
#include "velmora_foundation/ui/flush_layout.h"
#include "velmora_foundation/ui/styled_text.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/vm_card.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/loyalty/l10n/points_texts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

// A card with a small label above a large value.
QWidget* balanceCard(QWidget* parent, QLabel*& label, QLabel*& value, const char* valueKey)
{
    auto* card = new VmCard(nullptr, QMargins(16, 14, 16, 14), std::nullopt, 1, parent);
    QVBoxLayout* column = cardColumn(card, 6);
    // `label` and `value` refer to the caller's members, so the labels made here are the ones
    // display() fills later.
    label = addPlainTextLabel(column);
    value = addPlainTextLabel(column, valueKey);
    // Takes up spare height, so label and value stay at the top when the card is taller than they
    // need.
    column->addStretch(1);
    return card;
}

} // namespace

PointsBalances::PointsBalances(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pts-balances"));
    QVBoxLayout* column = flushColumn(this, 8);
    auto* cards = new QHBoxLayout;
    cards->setSpacing(12);
    // The same stretch of 1 on both cards shares the row's width evenly between them.
    cards->addWidget(balanceCard(this, m_creditedLabel, m_credited, creditedKey), 1);
    cards->addWidget(balanceCard(this, m_pendingLabel, m_pending, pendingKey), 1);
    column->addLayout(cards);
    m_pendingWhat = WidgetStyle::button(pendingWhatKey, "text", this);
    column->addWidget(m_pendingWhat, 0, Qt::AlignLeading);
    m_fraction = addPlainTextLabel(column, fractionKey);
    m_customers = addPlainTextLabel(column, customersKey);
    // Signal to signal: the click is only passed on, and whoever owns this widget decides how to
    // explain.
    connect(m_pendingWhat, &QPushButton::clicked, this, &PointsBalances::explainPending);
}

PointsBalances::~PointsBalances() = default;

void PointsBalances::display(const PointsSummary& summary, const QString& language)
{
    const VmColors& colors = vm(this);
    WidgetStyle::setText(m_creditedLabel, points_texts::credited.pick(language));
    WidgetStyle::setText(m_pendingLabel, points_texts::pending.pick(language));
    for (QLabel* label : {m_creditedLabel, m_pendingLabel})
        WidgetStyle::setTextStyle(label, colors.textMuted, language, VmTextRole::labelLarge);
    setStyledText(m_credited, points_page::pointsText(language, summary.creditedMinor), colors.text, language,
                  VmTextRole::headlineSmall, true);
    setStyledText(m_pending, points_page::pointsText(language, summary.pendingMinor), colors.textMuted, language,
                  VmTextRole::headlineSmall, true);
    WidgetStyle::setText(m_pendingWhat, points_texts::pendingQuestion.pick(language));
    setStyledText(m_fraction, points_texts::fractionNote.pick(language), colors.textMuted, language,
                  VmTextRole::bodySmall);
    // The counts are passed by name, not by position: 12 customers of whom 5 are active give total
    // = "12" and active = "5".
    setStyledText(m_customers,
                  points_texts::ptsCustomers.fill(
                      language, {{QStringLiteral("total"), QString::number(summary.customers)},
                                 {QStringLiteral("active"), QString::number(summary.activeCustomers)}}),
                  colors.text, language, VmTextRole::bodyMedium);
}

} // namespace velmora
