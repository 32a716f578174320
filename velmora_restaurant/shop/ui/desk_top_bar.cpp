/*
 * Builds the header's widgets once, then redraws them in one pass whenever the shop controller
 * reports a change or the language or theme changes. Each pass reads the shop state afresh and
 * keeps no copy of it. A single derived flag decides between the labelled pill and the status
 * text, so one of the two is on show after every pass.
 */
#include "velmora_restaurant/shop/ui/desk_top_bar.h"

#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_foundation/ui/flow_layout.h"
#include "velmora_foundation/ui/follow_language_and_theme.h"
#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/shop/state/shop_controller.h"
#include "velmora_restaurant/shop/ui/accepting_pill.h"
#include "velmora_restaurant/shop/ui/rush_badge.h"
#include "velmora_restaurant/shop/ui/shop_formatting.h"

#include <QLabel>

namespace velmora {

DeskTopBar::DeskTopBar(ShopController& shop, LocaleController* locale, QWidget* parent)
    : QWidget(parent), m_shop(&shop), m_locale(locale)
{
    setObjectName(QStringLiteral("desk-top-bar"));
    auto* layout = new FlowLayout(this, 12, 8);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("desk-title"));
    m_pill = new AcceptingPill(shop, true, std::nullopt, locale, this);
    m_status = new BidiText(this);
    m_status->setObjectName(QStringLiteral("shop-status"));
    m_rush = new RushBadge(true, this);
    layout->addWidget(m_title);
    layout->addWidget(m_pill);
    layout->addWidget(m_status);
    layout->addWidget(m_rush);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The row wraps, so the height it needs depends on the width it is given.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);

    connect(&shop, &ShopController::changed, this, &DeskTopBar::rebuild);
    followLanguageAndTheme(this, locale, &DeskTopBar::rebuild);
    // The connections above report only later changes, so the first drawing is made here.
    rebuild();
}

void DeskTopBar::rebuild()
{
    const QString language = shopLanguage(m_locale);
    const VmColors& colors = vm(this);
    // The pointer turns null if the controller is destroyed first; the bar then draws as it does
    // with no state loaded.
    const std::optional<ShopState> state = m_shop ? m_shop->state() : std::nullopt;

    WidgetStyle::keepFont(m_title, language, 22, 800);
    WidgetStyle::keepTextColor(m_title, colors.text);
    m_title->setText(shop_texts::deskTitle.pick(language));

    const bool online = !m_shop || m_shop->online();
    // All three must hold: a loaded state that nothing blocks still counts as not open while the
    // shop is offline, and the status then gives the reason.
    const bool open = state && !state->blockedBy && online;
    m_pill->setLabel(open ? std::optional<QString>(shop_texts::deskPillLabel.pick(language)) : std::nullopt);

    // The status only when the pill does not already say the shop is open.
    m_status->setVisible(!open);
    if (!open) {
        const ShopStatus status = shopStatus(colors, language, state, online);
        WidgetStyle::keepFont(m_status, language, 14, 700);
        WidgetStyle::keepTextColor(m_status, status.color);
        m_status->setText(status.text);
    }

    m_rush->setVisible(state && state->rush);
    if (state && state->rush)
        m_rush->setExtraMinutes(state->rush->extraMinutes, language);
    // New texts and hidden items change the space the row needs, so the parent layout is told to
    // measure it again.
    updateGeometry();
}

} // namespace velmora
