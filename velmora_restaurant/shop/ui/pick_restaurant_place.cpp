/*
 * Lets a member of staff choose the restaurant's place on a map and stores the choice. The edit
 * task hands the controller's current place to the picking task and waits for the user, then gives
 * the answer to the controller. The controller's saveFinished signal brings the outcome back to
 * the notice function at the end. As the map can stay open for long, the controller and the window
 * are held by guarded pointers and looked at again after the wait.
 */
#include "velmora_restaurant/shop/ui/pick_restaurant_place.h"

#include "velmora_foundation/core/config/map_settings.h"
#include "velmora_foundation/core/text/common_words.h"
#include "velmora_foundation/ui/notice.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_map/ui/map_picker.h"
#include "velmora_restaurant/shop/data/location_api.h"
#include "velmora_restaurant/shop/l10n/location_texts.h"

#include <QPointer>
#include <QWidget>

namespace velmora {

namespace {

const QColor kPickRestaurantPlaceAccent = QColor::fromRgba(0xFFD93A2B);

// The values fill MapPickerColors by position, so changing their order here changes which part of
// the picker gets which colour.
MapPickerColors pickerColors(const QWidget* from)
{
    const VmColors& c = vm(from);
    return MapPickerColors{
        kPickRestaurantPlaceAccent, Qt::white, c.surfaceHigh, c.surfaceHigh, c.surface, c.textMuted, c.error};
}

} // namespace

QCoro::Task<std::optional<GeoPlace>> pickRestaurantPlace(QWidget* from, LocationApi& api, std::optional<GeoPlace> start,
                                                         QString languageCode,
                                                         std::optional<std::pair<double, double>> centre)
{
    // A given centre replaces both defaults together: {36.5, 3.1} opens at latitude 36.5 and
    // longitude 3.1, and latitude must be the first of the pair.
    const MapPickerConfig config{MapSettings::tileUrl(), QString::fromLatin1(MapSettings::tileUserAgent),
                                 centre ? centre->first : MapSettings::defaultLatitude,
                                 centre ? centre->second : MapSettings::defaultLongitude};
    auto picking = pickLocation(from, pickerColors(from), config, api, std::move(start),
                                LocationTexts::title.pick(languageCode), languageCode);
    co_return co_await std::move(picking);
}

QCoro::Task<> editRestaurantLocation(QWidget* from, QPointer<RestaurantLocationController> controller,
                                     QString languageCode)
{
    if (!controller)
        co_return;
    // The notice goes to the window the user started from, even when `from` is gone by then.
    const QPointer<QWidget> anchor = from->window();
    // Without a stored location this stays empty, and since no centre is passed below, the map
    // then opens at the default coordinates.
    std::optional<GeoPlace> start;
    if (controller->location())
        start = controller->location()->place();
    auto picking = pickRestaurantPlace(from, controller->api(), std::move(start), languageCode);
    const std::optional<GeoPlace> place = co_await std::move(picking);
    // The controller is tested a second time because it can be destroyed while the picker is open.
    if (!place || !controller)
        co_return;
    // Connected before save() so that an outcome reported at once is still heard. The window is
    // the context object: Qt drops the connection when it is destroyed, so the lambda never runs
    // with a dead pointer. Single shot, or each further edit would add one more notice per save.
    if (anchor) {
        QWidget* window = anchor.data();
        QObject::connect(
            controller, &RestaurantLocationController::saveFinished, window,
            [window, languageCode](RestaurantLocationController::SaveOutcome outcome) {
                showLocationSaveNotice(window, outcome, languageCode);
            },
            Qt::SingleShotConnection);
    }
    controller->save(*place);
}

void showLocationSaveNotice(QWidget* anchor, RestaurantLocationController::SaveOutcome outcome,
                            const QString& languageCode)
{
    using Outcome = RestaurantLocationController::SaveOutcome;
    // The last three outcomes share one key and differ only in their text.
    switch (outcome) {
    case Outcome::saved:
        Notice::show(anchor, LocationTexts::saved.pick(languageCode), QStringLiteral("loc-saved"));
        return;
    case Outcome::savedOutsideWilaya:
        Notice::show(anchor, LocationTexts::outsideWilaya.pick(languageCode), QStringLiteral("loc-outside-wilaya"));
        return;
    case Outcome::invalid:
        Notice::show(anchor, LocationTexts::invalid.pick(languageCode), QStringLiteral("loc-error"));
        return;
    case Outcome::failed:
        Notice::show(anchor, LocationTexts::saveFailed.pick(languageCode), QStringLiteral("loc-error"));
        return;
    case Outcome::unreachable:
        Notice::show(anchor, words::errorNetwork.pick(languageCode), QStringLiteral("loc-error"));
        return;
    }
}

} // namespace velmora
