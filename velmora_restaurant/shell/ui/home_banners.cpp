#include "velmora_restaurant/shell/ui/home_banners.h"

#include "velmora_restaurant/shell/ui/home_features.h"
#include "velmora_restaurant/shell/ui/offline_banner.h"
#include "velmora_restaurant/shell/ui/update_banner.h"

#include <QVBoxLayout>

#include <algorithm>

namespace velmora {

HomeBanners::HomeBanners(ConnectionController& connection, UpdateController* updates, LocaleController& locale,
                         QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("home-banners"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_column->addWidget(new OfflineBanner(&connection, &locale, this));
    if (updates)
        m_column->addWidget(new UpdateBanner(updates, &locale, this));
}

void HomeBanners::addStrips(HomeContext& context)
{
    m_context = &context;
    for (const FeatureEntry& feature : homeFeatures()) {
        for (const FeatureBanner& banner : feature.banners) {
            if (QWidget* made = banner.make(context, this))
                m_strips.append(Strip{&banner, made});
        }
    }
    std::stable_sort(m_strips.begin(), m_strips.end(),
                     [](const Strip& a, const Strip& b) { return a.banner->rank < b.banner->rank; });
    for (const Strip& strip : std::as_const(m_strips))
        m_column->addWidget(strip.widget);
}

void HomeBanners::follow(HomeTab current)
{
    for (const Strip& strip : std::as_const(m_strips)) {
        if (strip.banner->follow)
            strip.banner->follow(*m_context, strip.widget, current);
    }
}

bool HomeBanners::settled() const
{
    return std::all_of(m_strips.begin(), m_strips.end(), [this](const Strip& strip) {
        return !strip.banner->settled || strip.banner->settled(*m_context);
    });
}

} // namespace velmora
