/*
 * Shows or hides one strip according to the controller's missing(), and lets its button start the
 * editing of the place. The constructor takes over the controller, connects its changed signal to
 * rebuild(), draws once and only then calls load(), so an answer cannot arrive before the bar
 * listens. The button hands the same controller to the editing task, and a change it signals comes
 * back through rebuild() like the first answer.
 */
#include "velmora_restaurant/shop/ui/location_notice_bar.h"

#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/adopt_child.h"
#include "velmora_foundation/ui/follow_language_and_theme.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/shop/data/location_api.h"
#include "velmora_restaurant/shop/domain/shop_log_tag.h"
#include "velmora_restaurant/shop/l10n/location_texts.h"
#include "velmora_restaurant/shop/state/restaurant_location_controller.h"
#include "velmora_restaurant/shop/ui/pick_restaurant_place.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

LocationNoticeBar::LocationNoticeBar(std::unique_ptr<RestaurantLocationController> controller, LocaleController& locale,
                                     QWidget* parent)
    : QWidget(parent), m_locale(locale), m_controller(adoptChild(std::move(controller), this))
{
    // Asks m_controller, not the parameter: `controller` was moved from in the initialiser list
    // and is empty here.
    setObjectName(QStringLiteral("loc-") + m_controller->organizationId());
    m_strip = new QWidget(this);
    m_strip->setObjectName(bannerKey);
    m_strip->setAttribute(Qt::WA_StyledBackground);
    auto* row = new QHBoxLayout(m_strip);
    row->setContentsMargins(16, 10, 16, 10);
    row->setSpacing(12);
    m_icon = new QLabel(m_strip);
    m_text = new QLabel(m_strip);
    m_text->setWordWrap(true);
    QFont bold = m_text->font();
    bold.setBold(true);
    WidgetStyle::keepFont(m_text, bold);
    m_set = WidgetStyle::variant("accentBanner", m_strip);
    m_set->setObjectName(setKey);
    connect(m_set, &QPushButton::clicked, this, [this] {
        // The picker starts at the default centre: there is no place to start from.
        launchTask(editRestaurantLocation(this, m_controller, m_locale.locale()), kShopLogTag, this);
    });
    row->addWidget(m_icon);
    row->addWidget(m_text, 1);
    row->addWidget(m_set);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_strip);

    connect(m_controller, &RestaurantLocationController::changed, this, &LocationNoticeBar::rebuild);
    followLanguageAndTheme(this, &m_locale, &LocationNoticeBar::rebuild);
    rebuild();
    m_controller->load();
}

std::optional<bool> LocationNoticeBar::missing() const
{
    return m_controller->missing();
}

void LocationNoticeBar::setRestaurantId(const QString& restaurantId)
{
    // The object name is made from the id, so both change together; otherwise the bar would still
    // be found under the former restaurant.
    setObjectName(QStringLiteral("loc-") + restaurantId);
    m_controller->setOrganizationId(restaurantId);
}

void LocationNoticeBar::rebuild()
{
    const QString lang = m_locale.locale();
    const VmColors& c = vm(this);
    // Three cases fall into two: no answer yet and a place that exists both hide the bar, and only
    // a definite true shows it.
    setVisible(m_controller->missing().value_or(false));
    WidgetStyle::setFill(m_strip, c.brandSoft, 0);
    m_text->setText(LocationTexts::bannerText.pick(lang));
    WidgetStyle::keepTextColor(m_text, c.text);
    // The pixmap is drawn in a fixed colour and for the current pixel ratio, so it has to be made
    // again when the theme changes.
    m_icon->setPixmap(Icons::pixmap(IconName::placeOff, c.text, 22, devicePixelRatioF()));
    WidgetStyle::setText(m_set, LocationTexts::set.pick(lang));
    m_set->setIcon(Icons::icon(IconName::place, Qt::white));
}

} // namespace velmora
