#include "velmora_restaurant/shop/ui/pick_restaurant_place.h"

#include "velmora_map/ui/map_picker.h"
#include "velmora_foundation/core/config/map_settings.h"
#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_restaurant/shop/data/location_api.h"
#include "velmora_restaurant/shop/l10n/location_texts.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/notice.h"

#include <QPointer>
#include <QWidget>

namespace velmora {

namespace {

const QColor kAccent = QColor::fromRgba(0xFFD93A2B);

MapPickerColors pickerColors(const QWidget* from)
{
    const VmColors& c = vm(from);
    return MapPickerColors{kAccent, Qt::white, c.surfaceHigh, c.surfaceHigh, c.surface, c.textMuted, c.error};
}

} // namespace

QCoro::Task<std::optional<GeoPlace>> pickRestaurantPlace(QWidget* from, LocationApi& api, std::optional<GeoPlace> start,
                                                         QString languageCode)
{
    const MapPickerConfig config{MapSettings::tileUrl(), QString::fromLatin1(MapSettings::tileUserAgent),
                                 MapSettings::defaultLatitude, MapSettings::defaultLongitude};
    auto picking =
        pickLocation(from, pickerColors(from), config, api, std::move(start), LocationTexts::title.pick(languageCode));
    co_return co_await std::move(picking);
}

QCoro::Task<std::optional<RestaurantLocation>> editRestaurantLocation(QWidget* from, LocationApi& api,
                                                                      QString organizationId,
                                                                      std::optional<RestaurantLocation> current,
                                                                      QString languageCode)
{
    // The notices go to the window the user started from, even when `from` is gone by then.
    const QPointer<QWidget> anchor = from->window();
    std::optional<GeoPlace> start;
    if (current)
        start = current->place();
    auto picking = pickRestaurantPlace(from, api, std::move(start), languageCode);
    const std::optional<GeoPlace> place = co_await std::move(picking);
    if (!place)
        co_return std::nullopt;
    try {
        auto saving = api.set(organizationId, *place);
        const LocationSaved saved = co_await std::move(saving);
        if (anchor) {
            if (saved.outsideWilaya)
                Notice::show(anchor, LocationTexts::outsideWilaya.pick(languageCode),
                             QStringLiteral("loc-outside-wilaya"));
            else
                Notice::show(anchor, LocationTexts::saved.pick(languageCode), QStringLiteral("loc-saved"));
        }
        co_return saved.location;
    } catch (const ApiException& error) {
        const UiText& text = error.code() == u"LOCATION_ZERO" || error.code() == u"LOCATION_OUTSIDE_ALGERIA"
                                 ? LocationTexts::invalid
                             : error.status() != 0 ? LocationTexts::saveFailed
                                                   : LocationTexts::unreachable;
        if (anchor)
            Notice::show(anchor, text.pick(languageCode), QStringLiteral("loc-error"));
        co_return std::nullopt;
    }
}

} // namespace velmora
