#include "velmora_restaurant/loyalty/ui/points_actions_card.h"

#include "velmora_foundation/ui/flush_layout.h"
#include "velmora_foundation/ui/plain_text_label.h"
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
    auto* body = new QWidget;
    QVBoxLayout* column = flushColumn(body, 6);
    m_redeem = WidgetStyle::button(redeemKey, nullptr, body);
    column->addWidget(m_redeem);
    m_redeemNote = plainTextLabel(body);
    column->addWidget(m_redeemNote);
    column->addSpacing(10);
    m_gift = WidgetStyle::button(giftKey, "outlined", body);
    column->addWidget(m_gift);
    m_giftNote = plainTextLabel(body);
    column->addWidget(m_giftNote);
    setChild(body);
    connect(m_redeem, &QPushButton::clicked, this, [this] { emit actionChosen(PointsAction::redeem); });
    connect(m_gift, &QPushButton::clicked, this, [this] { emit actionChosen(PointsAction::gift); });
}

PointsActionsCard::~PointsActionsCard() = default;

void PointsActionsCard::display(qint64 creditedMinor, bool busy, const QString& language)
{
    const VmColors& colors = vm(this);
    const bool usable = creditedMinor >= 1 && !busy;
    WidgetStyle::setText(m_redeem, points_texts::convert.pick(language));
    WidgetStyle::setEnabled(m_redeem, usable);
    WidgetStyle::setText(m_redeemNote, points_texts::convertNote.pick(language));
    WidgetStyle::setText(m_gift, points_texts::gift.pick(language));
    WidgetStyle::setEnabled(m_gift, usable);
    WidgetStyle::setText(m_giftNote, points_texts::giftNote.pick(language));
    for (QLabel* note : {m_redeemNote, m_giftNote})
        WidgetStyle::setTextStyle(note, colors.textMuted, language, VmTextRole::bodySmall);
}

} // namespace velmora
