#pragma once

#include "velmora_foundation/ui/titled_page.h"
#include "velmora_map/domain/geo_place.h"
#include "velmora_map/domain/map_picker_colors.h"
#include "velmora_map/domain/map_picker_config.h"
#include "velmora_map/domain/web_mercator.h"
#include "velmora_map/l10n/map_picker_strings.h"
#include "velmora_map/state/map_picker_controller.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <chrono>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace velmora {

class MapAddressPanel;
class MapResultsList;
class ProgressSpinner;
class MapStage;
class TileMapView;

// The full-screen page on which the user puts a pin on the map and confirms a place with its
// address: the map moves under a fixed centre pin, a search finds places by name, the address
// under the pin is looked up after the map stops moving and may be rewritten by the user.
class MapPickerPage : public TitledPage
{
    Q_OBJECT
    Q_DISABLE_COPY(MapPickerPage)

public:
    static constexpr std::chrono::milliseconds defaultResolveDelay = MapPickerController::defaultResolveDelay;
    static constexpr int placedZoom = MapPickerController::placedZoom;
    static constexpr int unplacedZoom = MapPickerController::unplacedZoom;

    // The page keeps `controller`, whose language ("ar", "fr" or "en") picks the texts. Tiles are
    // cached in `tileCacheFolder`.
    MapPickerPage(std::unique_ptr<MapPickerController> controller, MapPickerConfig config, MapPickerColors colors,
                  QString title, const QString& tileCacheFolder = QString(), QWidget* parent = nullptr);
    ~MapPickerPage() override;

    // Tests shorten the pause before the address lookup.
    void setResolveDelay(std::chrono::milliseconds delay) { m_controller->setResolveDelay(delay); }

    MapPickerController& controller() const { return *m_controller; }
    LatLng centre() const { return m_controller->centre(); }
    bool placed() const { return m_controller->placed(); }
    bool resolving() const { return m_controller->resolving(); }
    TileMapView* mapView() const;

Q_SIGNALS:
    // The user confirmed this place; the caller closes the page.
    void confirmed(velmora::GeoPlace place);
    // The user left with the back button.
    void backRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;
    // Back leaves through backRequested(): the caller closes the page.
    void goBack() override;

private:
    void placeSearchSpinner();
    void refresh();

    void startEditing();
    void confirm();

    MapPickerConfig m_config;
    MapPickerColors m_colors;
    QString m_title;
    MapPickerStrings m_strings;
    MapPickerController* m_controller{nullptr};
    // The results the list shows, so that it is rebuilt only when they change.
    QList<GeoPlace> m_shownResults;

    // Controls.
    QLineEdit* m_search{nullptr};
    ProgressSpinner* m_searchSpinner{nullptr};
    QToolButton* m_searchGo{nullptr};
    QLabel* m_messageLabel{nullptr};
    QLabel* m_emptyLabel{nullptr};
    MapResultsList* m_resultsList{nullptr};
    MapStage* m_stage{nullptr};
    MapAddressPanel* m_addressPanel{nullptr};
    QPushButton* m_confirm{nullptr};
};

} // namespace velmora
