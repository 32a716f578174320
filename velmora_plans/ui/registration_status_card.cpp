/*
 * Draws a card for the state of a registration: an icon beside the restaurant's name, a title and
 * a body text. The given status is first reduced by shownStatus to one of three values, and the
 * object name, colour, icon and texts all follow from that value, not from the raw status. The
 * card is built once and has no update step, so a new status needs a new card.
 */
#include "velmora_plans/ui/registration_status_card.h"

#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_plans/domain/partner_org.h"
#include "velmora_foundation/ui/icons/icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace velmora {

QString RegistrationStatusCard::shownStatus(const QString& status)
{
    // The fallback means a status unknown here still gets a card with texts: "APPROVED", for
    // instance, shows as "PENDING_REVIEW".
    if (status == PartnerOrg::rejected || status == PartnerOrg::suspended)
        return status;
    return PartnerOrg::pendingReview.toString();
}

RegistrationStatusCard::RegistrationStatusCard(const QString& displayName, const QString& status,
                                               const OfferStrings& strings, const PlanPalette& palette,
                                               const QColor& errorColor, QWidget* parent)
    : PlanFrame(parent)
{
    const QString shown = shownStatus(status);
    const QString lang = strings.languageCode();
    setObjectName(QString::fromLatin1(keyPrefix) + shown);
    const bool pending = shown == PartnerOrg::pendingReview;
    // Under review takes the accent colour, the other two the error colour. It is kept in a member
    // because statusColor() hands it out.
    m_color = pending ? palette.accent : errorColor;
    setFill(palette.surface);
    setBorder(m_color, 1.5);
    setRadius(18);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(14);
    auto* icon = new QLabel(this);
    // Only three values can reach this point, so what is neither pending nor rejected is
    // suspended.
    const auto kind = pending                         ? IconName::hourglass
                      : shown == PartnerOrg::rejected ? IconName::blocked
                                                      : IconName::pause;
    icon->setPixmap(Icons::icon(kind, m_color).pixmap(32, 32));
    icon->setFixedSize(32, 32);
    row->addWidget(icon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(WidgetStyle::bidiText(this, displayName, palette.text, lang, VmTextRole::titleMedium, true,
                                           QStringLiteral("reg-status-name")));
    // The shown status is part of the text key: "REJECTED" reads "reg_REJECTED" here and
    // "reg_REJECTED_body" below. A status added to shownStatus needs both texts in OfferStrings.
    texts->addWidget(WidgetStyle::bidiText(this, strings.t(QStringLiteral("reg_") + shown), m_color, lang,
                                           VmTextRole::titleSmall, true, QStringLiteral("reg-status-title")));
    texts->addWidget(WidgetStyle::bidiText(this, strings.t(QStringLiteral("reg_") + shown + QStringLiteral("_body")),
                                           palette.muted, lang, VmTextRole::bodyMedium, false,
                                           QStringLiteral("reg-status-body")));
    row->addLayout(texts, 1);
}

} // namespace velmora
