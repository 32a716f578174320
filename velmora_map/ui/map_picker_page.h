#pragma once

#include "velmora_map/domain/geo_place.h"
#include "velmora_map/domain/map_picker_colors.h"
#include "velmora_map/domain/map_picker_config.h"
#include "velmora_map/domain/web_mercator.h"
#include "velmora_map/l10n/strings.h"

#include <QList>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>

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
class MapPickerPage : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(MapPickerPage)

public:
    // The pause between the map stopping and the address lookup.
    static constexpr std::chrono::milliseconds defaultResolveDelay{600};
    static constexpr int placedZoom = 17;
    static constexpr int unplacedZoom = 13;

    // `lookup` must outlive the page; `languageCode` ("ar", "fr" or "en") picks the texts and is
    // sent with every lookup. Tiles are cached in `tileCacheFolder`.
    MapPickerPage(GeoLookup& lookup, MapPickerConfig config, MapPickerColors colors, QString title,
                  std::optional<GeoPlace> start, const QString& languageCode,
                  const QString& tileCacheFolder = QString(), QWidget* parent = nullptr);
    ~MapPickerPage() override;

    // Tests shorten the pause before the address lookup.
    void setResolveDelay(std::chrono::milliseconds delay) { m_resolveDelay = delay; }

    LatLng centre() const { return m_centre; }
    bool placed() const { return m_placed; }
    bool resolving() const { return m_resolving; }
    TileMapView* mapView() const;

Q_SIGNALS:
    // The user confirmed this place; the caller closes the page.
    void confirmed(velmora::GeoPlace place);
    // The user left with the back button.
    void backRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildTitleBar(QWidget* bar);
    void placeSearchSpinner();
    void refresh();

    void onCameraChanged(bool byUser);
    void resolveSoon(bool immediate = false);
    void lookupNow();
    QCoro::Task<> resolveAt(int request, QString languageCode, LatLng point);
    void moveTo(LatLng point, std::optional<QString> street = std::nullopt, int zoom = placedZoom);

    void runSearch();
    QCoro::Task<> search(QString query, QString languageCode);
    void choose(int index);
    void locate();
    QCoro::Task<> locateNow();
    void startEditing();
    void confirm();

    GeoLookup& m_lookup;
    MapPickerConfig m_config;
    MapPickerColors m_colors;
    QString m_title;
    std::optional<GeoPlace> m_start;
    MapPickerStrings m_strings;
    std::chrono::milliseconds m_resolveDelay{defaultResolveDelay};

    // State of the page.
    LatLng m_centre;
    bool m_placed{false};
    std::optional<QString> m_resolvedAddress;
    bool m_resolving{false};
    bool m_searching{false};
    bool m_searched{false};
    QList<GeoPlace> m_results;
    std::optional<QString> m_message;
    bool m_editing{false};
    QTimer m_lookupTimer;
    int m_requestCounter{0};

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
