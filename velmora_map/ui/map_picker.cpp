#include "velmora_map/ui/map_picker.h"

#include "velmora_foundation/ui/navigator.h"
#include "velmora_map/ui/map_picker_page.h"

#include <QWidget>

#include <memory>

namespace velmora {

QCoro::Task<std::optional<GeoPlace>> pickLocation(QWidget* from, MapPickerColors colors, MapPickerConfig config,
                                                  GeoLookup& lookup, std::optional<GeoPlace> start, QString title,
                                                  QString languageCode)
{
    auto controller = MapPickerController::make(lookup, std::move(start), config, languageCode);
    auto* page = new MapPickerPage(std::move(controller), std::move(config), std::move(colors), std::move(title));
    // The page is deleted when it closes; the confirmed place outlives it here.
    auto result = std::make_shared<std::optional<GeoPlace>>();
    QObject::connect(page, &MapPickerPage::confirmed, page, [page, result](const GeoPlace& place) {
        *result = place;
        Navigator::pop(page);
    });
    QObject::connect(page, &MapPickerPage::backRequested, page, [page] { Navigator::pop(page); });
    if (from && !Navigator::of(from))
        page->resize(from->window()->size()); // opened as a window of its own: as large as the caller's
    Navigator::push(from, page);
    auto closed = Navigator::closed(page);
    co_await std::move(closed);
    co_return *result;
}

} // namespace velmora
