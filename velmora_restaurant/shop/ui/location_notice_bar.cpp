#include "velmora_restaurant/shop/ui/location_notice_bar.h"

#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_restaurant/shop/data/location_api.h"
#include "velmora_restaurant/shop/l10n/location_texts.h"
#include "velmora_restaurant/shop/ui/pick_restaurant_place.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

const QString kTag = QStringLiteral("[location]");
const QColor kAccent = QColor::fromRgba(0xFFD93A2B);

} // namespace

LocationNoticeBar::LocationNoticeBar(LocationApi& api, QString restaurantId, LocaleController& locale, QWidget* parent)
    : QWidget(parent), m_api(api), m_restaurantId(std::move(restaurantId)), m_locale(locale)
{
    setObjectName(QStringLiteral("loc-") + m_restaurantId);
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
    m_text->setFont(bold);
    m_set = new QPushButton(m_strip);
    m_set->setObjectName(setKey);
    m_set->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: white; border: none;"
                                        " border-radius: 18px; padding: 8px 16px; font-weight: 600; }"
                                        "QPushButton:hover { background-color: %2; }")
                             .arg(kAccent.name(), kAccent.darker(110).name()));
    connect(m_set, &QPushButton::clicked, this, [this] { launchTask(doSet(), kTag, this); });
    row->addWidget(m_icon);
    row->addWidget(m_text, 1);
    row->addWidget(m_set);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_strip);

    connect(&m_locale, &LocaleController::changed, this, &LocationNoticeBar::rebuild);
    if (VmThemeContext* theme = VmThemeContext::active())
        connect(theme, &VmThemeContext::changed, this, &LocationNoticeBar::rebuild);
    rebuild();
    load();
}

void LocationNoticeBar::setRestaurantId(const QString& restaurantId)
{
    if (restaurantId == m_restaurantId)
        return;
    m_restaurantId = restaurantId;
    setObjectName(QStringLiteral("loc-") + m_restaurantId);
    m_missing.reset();
    rebuild();
    load();
}

void LocationNoticeBar::rebuild()
{
    const QString lang = m_locale.locale();
    const VmColors& c = vm(this);
    setVisible(m_missing.value_or(false));
    m_strip->setStyleSheet(QStringLiteral("QWidget#%1 { background-color: %2; }").arg(bannerKey, c.brandSoft.name()));
    m_text->setText(LocationTexts::bannerText.pick(lang));
    QPalette palette = m_text->palette();
    palette.setColor(QPalette::WindowText, c.text);
    m_text->setPalette(palette);
    m_icon->setPixmap(Icons::pixmap(IconName::placeOff, c.text, 22, devicePixelRatioF()));
    m_set->setText(LocationTexts::set.pick(lang));
    m_set->setIcon(Icons::icon(IconName::place, Qt::white));
}

void LocationNoticeBar::load()
{
    launchTask(doLoad(), kTag, this);
}

QCoro::Task<> LocationNoticeBar::doLoad()
{
    const QPointer<LocationNoticeBar> self(this);
    const int generation = ++m_generation;
    const QString restaurantId = m_restaurantId;
    try {
        auto reading = m_api.get(restaurantId);
        const std::optional<RestaurantLocation> location = co_await std::move(reading);
        if (!self || generation != m_generation)
            co_return;
        m_missing = !location.has_value();
        rebuild();
    } catch (...) {
        // A failed read keeps the strip hidden: it must never nag on a guess.
    }
}

QCoro::Task<> LocationNoticeBar::doSet()
{
    const QPointer<LocationNoticeBar> self(this);
    auto editing = editRestaurantLocation(this, m_api, m_restaurantId, std::nullopt, m_locale.locale());
    const std::optional<RestaurantLocation> saved = co_await std::move(editing);
    if (!self || !saved)
        co_return;
    ++m_generation;
    m_missing = false;
    rebuild();
}

} // namespace velmora
