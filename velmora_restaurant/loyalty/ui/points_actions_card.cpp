/*
 * Offers two actions, redeeming and gifting, each as a button with a note under it. The card
 * carries out nothing: a press emits actionChosen and the owner decides what follows. The
 * constructor leaves the texts unset, so display() must be called before the card is shown and
 * again whenever the balance, the busy state, the language or the theme changes.
 */
#include "velmora_restaurant/loyalty/ui/points_actions_card.h"

#include "velmora_foundation/ui/card_column.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/loyalty/l10n/points_texts.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

PointsActionsCard::PointsActionsCard(QWidget* parent)
    : VmCard(nullptr, QMargins(16, 16, 16, 16), std::nullopt, 1, parent)
{
    setObjectName(QStringLiteral("pts-actions"));
    QVBoxLayout* column = cardColumn(this, 6);
    // The buttons are created as children of the widget the column lays out, not of the card
    // itself.
    QWidget* body = column->parentWidget();
    m_redeem = WidgetStyle::button(redeemKey, nullptr, body);
    column->addWidget(m_redeem);
    m_redeemNote = addPlainTextLabel(column);
    column->addSpacing(10);
    m_gift = WidgetStyle::button(giftKey, "outlined", body);
    column->addWidget(m_gift);
    m_giftNote = addPlainTextLabel(column);
    connect(m_redeem, &QPushButton::clicked, this, [this] { emit actionChosen(PointsAction::redeem); });
    connect(m_gift, &QPushButton::clicked, this, [this] { emit actionChosen(PointsAction::gift); });
}

PointsActionsCard::~PointsActionsCard() = default;

void PointsActionsCard::display(qint64 creditedMinor, bool busy, const QString& language)
{
    const VmColors& colors = vm(this);
    // One condition governs both buttons: at least one minor unit of credit and no action running.
    // A balance of 0 disables them, 1 enables them, and 500 with `busy` set disables them again.
    const bool usable = creditedMinor >= 1 && !busy;
    WidgetStyle::setText(m_redeem, points_texts::convert.pick(language));
    WidgetStyle::setEnabled(m_redeem, usable);
    WidgetStyle::setText(m_redeemNote, points_texts::convertNote.pick(language));
    WidgetStyle::setText(m_gift, points_texts::gift.pick(language));
    WidgetStyle::setEnabled(m_gift, usable);
    WidgetStyle::setText(m_giftNote, points_texts::giftNote.pick(language));
    // The colour is read from the theme at each call, so calling again after a theme change is
    // enough to recolour the notes.
    for (QLabel* note : {m_redeemNote, m_giftNote})
        WidgetStyle::setTextStyle(note, colors.textMuted, language, VmTextRole::bodySmall);
}

} // namespace velmora
