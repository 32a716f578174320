/*
 * Builds the pieces of the plan page as finished widgets from plan data, a palette and localized
 * strings. Each bordered card starts from plain(), which returns the frame and hands back its
 * column; the caller then fills the column and may override the fill or border. Nothing is kept
 * between calls and no card follows later changes, so a new plan state, language or theme needs
 * new cards.
 */
#include "velmora_plans/ui/plan_page_cards.h"

#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_plans/domain/plan_format.h"
#include "velmora_plans/l10n/plan_strings.h"
#include "velmora_plans/ui/plan_frame.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

// `column` is purely an output: its old value is overwritten, and the new layout belongs to the
// returned card.
PlanFrame* PlanPageCards::plain(const PlanPalette& palette, QWidget* parent, QVBoxLayout*& column)
{
    auto* card = new PlanFrame(parent);
    card->setFill(palette.surface);
    card->setBorder(palette.border, 1);
    card->setRadius(16);
    column = new QVBoxLayout(card);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(8);
    return card;
}

QWidget* PlanPageCards::figure(const QString& key, const QString& label, const QString& value, const QString& help,
                               const PlanPalette& palette, const QString& lang, QWidget* parent)
{
    QVBoxLayout* column = nullptr;
    PlanFrame* tile = plain(palette, parent, column);
    tile->setObjectName(key);
    tile->setMinimumWidth(200);
    tile->setMaximumWidth(340);
    // Expanding lets the tile take spare width between the two limits set above.
    tile->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    column->addWidget(WidgetStyle::bidiText(tile, label, palette.muted, lang, VmTextRole::labelLarge));
    column->addWidget(WidgetStyle::bidiText(tile, value, palette.text, lang, VmTextRole::headlineSmall, true,
                                            key + QStringLiteral("-value")));
    column->addWidget(WidgetStyle::bidiText(tile, help, palette.muted, lang, VmTextRole::bodySmall));
    return tile;
}

QWidget* PlanPageCards::offer(const PlanOffer& offer, const PartnerPlan& plan, const PlanStrings& strings,
                              const PlanPalette& palette, QWidget* parent)
{
    const QString& lang = strings.languageCode();
    const bool free = offer.code == QLatin1String("FREE");
    const bool yours = free && !plan.featuresOpen;
    const QString amount = PlanFormat::standard().money(lang, offer.minPaymentMinor);
    QVBoxLayout* column = nullptr;
    PlanFrame* card = plain(palette, parent, column);
    card->setObjectName(QStringLiteral("plan-offer-") + offer.code);
    // Replaces the border set by plain(). The column's margins don't depend on the border, so the
    // 2-pixel outline doesn't shift the content.
    card->setBorder(yours ? palette.accent : palette.border, yours ? 2 : 1);
    auto* titleRow = new QHBoxLayout;
    // The string key is built from the code, so PLAN_10000 looks up "offer_PLAN_10000". A new
    // offer code needs a title string of that form.
    const QString title =
        free ? strings.t(u"offer_FREE") : strings.t(QStringLiteral("offer_") + offer.code, {{"amount", amount}});
    titleRow->addWidget(WidgetStyle::bidiText(card, title, palette.text, lang, VmTextRole::titleMedium, true,
                                              QStringLiteral("plan-offer-title")),
                        1);
    if (yours) {
        auto* badge = new QLabel(strings.t(u"yours"), card);
        badge->setObjectName(QStringLiteral("plan-offer-yours"));
        WidgetStyle::setTextStyle(badge, palette.accent, lang, VmTextRole::labelLarge, true);
        titleRow->addWidget(badge, 0, Qt::AlignVCenter);
    }
    column->addLayout(titleRow);
    QString body;
    // The order matters: the second PLAN_20000 case relies on the first having taken the offers
    // without a gift. A firstGiftMinor of 0 picks the text without a gift, and 1 or more the text
    // that names the gift's amount. Any code not tested here gets the PLAN_10000 body, filled with
    // its own amount.
    if (free)
        body = strings.t(u"offer_FREE_body");
    else if (offer.code == QLatin1String("PLAN_20000") && offer.firstGiftMinor < 1)
        body = strings.t(u"offer_PLAN_20000_noGift", {{"amount", amount}});
    else if (offer.code == QLatin1String("PLAN_20000"))
        body = strings.t(u"offer_PLAN_20000_body",
                         {{"amount", amount}, {"gift", PlanFormat::standard().money(lang, offer.firstGiftMinor)}});
    else
        body = strings.t(u"offer_PLAN_10000_body", {{"amount", amount}});
    column->addWidget(WidgetStyle::bidiText(card, body, palette.muted, lang, VmTextRole::bodyMedium, false,
                                            QStringLiteral("plan-offer-body")));
    return card;
}

QWidget* PlanPageCards::current(const PartnerPlan& plan, const PlanStrings& strings, const PlanPalette& palette,
                                std::function<void()> onPay, QWidget* parent)
{
    const QString& lang = strings.languageCode();
    const bool open = plan.featuresOpen;
    // Shared by the plan's name, the state line and the lock icon, which must stay readable on
    // both the accent fill and the plain surface.
    const QColor ink = open ? palette.onAccent : palette.text;
    QVBoxLayout* column = nullptr;
    PlanFrame* card = plain(palette, parent, column);
    card->setObjectName(QStringLiteral("plan-current"));
    // A closed plan keeps the surface and border that plain() has already set.
    if (open) {
        card->setFill(palette.accent);
        card->setBorder(palette.accent, 1);
    }
    column->addWidget(WidgetStyle::bidiText(card, strings.t(u"current"), open ? palette.onAccent : palette.muted, lang,
                                            VmTextRole::labelLarge));
    column->addWidget(WidgetStyle::bidiText(card, strings.planName(plan.plan), ink, lang, VmTextRole::headlineSmall,
                                            true, QStringLiteral("plan-name")));
    auto* stateRow = new QHBoxLayout;
    stateRow->setSpacing(8);
    auto* icon = new QLabel(card);
    icon->setPixmap(Icons::icon(open ? IconName::lockOpen : IconName::lock, ink).pixmap(20, 20));
    stateRow->addWidget(icon, 0, Qt::AlignVCenter);
    QString state;
    if (open) {
        // An empty openUntil means open without an end, so the date is read only after that test.
        const QString until =
            plan.openUntil ? strings.t(u"until", {{"date", PlanFormat::date(*plan.openUntil)}}) : strings.t(u"noEnd");
        state = strings.t(u"open") + QStringLiteral(" · ") + until;
    } else {
        state = strings.t(u"closed");
    }
    stateRow->addWidget(
        WidgetStyle::bidiText(card, state, ink, lang, VmTextRole::bodyMedium, false, QStringLiteral("plan-state")), 1);
    column->addLayout(stateRow);
    // Only an open PAID plan goes without the button. A plan open under another code gets it with
    // the howToPay text, and a closed plan, PAID included, gets it with the unlock text.
    if (!(open && plan.plan == QLatin1String("PAID"))) {
        // White on the open plan's red card, red on a closed one.
        QPushButton* pay = WidgetStyle::button("plan-unlock", open ? "onAccent" : "accent", card);
        WidgetStyle::setText(pay, open ? strings.t(u"howToPay") : strings.t(u"unlock"));
        pay->setMinimumSize(48, 48);
        // The icon reverses the button's own colour: red on the white button, white on the red
        // one.
        pay->setIcon(Icons::icon(IconName::lockOpen, open ? palette.accent : palette.onAccent));
        WidgetStyle::setRole(pay, lang, VmTextRole::labelLarge);
        // The button is made even when the handler is empty, so the test comes at the click, which
        // then does nothing. The handler is moved into the connection, which ends with the card.
        QObject::connect(pay, &QPushButton::clicked, card, [onPay = std::move(onPay)] {
            if (onPay)
                onPay();
        });
        column->addWidget(pay, 0, Qt::AlignLeading);
    }
    return card;
}

// Has no frame of its own: the styled text widget is returned as it is.
QWidget* PlanPageCards::heading(const QString& text, const PlanPalette& palette, const QString& lang, QWidget* parent)
{
    return WidgetStyle::bidiText(parent, text, palette.text, lang, VmTextRole::titleMedium, true);
}

} // namespace velmora
