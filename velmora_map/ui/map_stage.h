#pragma once

#include "velmora_map/domain/map_picker_colors.h"
#include "velmora_map/domain/map_picker_config.h"
#include "velmora_map/l10n/map_picker_strings.h"

#include <QWidget>

class QLabel;
class QToolButton;

namespace velmora {

class TileMapView;

// The picker's map with what floats over it: the pin fixed at the centre (its tip on the centre,
// letting clicks through to the map), the tile credit at the bottom start corner and the
// my-location button at the top end corner.
class MapStage : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(MapStage)

public:
    static constexpr int pinSize = 48;
    // The pin is drawn this much above the centre so that its tip, not its middle, marks it.
    static constexpr int pinRaise = 22;
    static constexpr int cornerRadius = 20;

    MapStage(const MapPickerConfig& config, const MapPickerColors& colors, const MapPickerStrings& strings,
             const QString& tileCacheFolder, QWidget* parent = nullptr);

    TileMapView* view() const { return m_view; }

Q_SIGNALS:
    void locateRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void placeOverlays();

    TileMapView* m_view{nullptr};
    QLabel* m_pin{nullptr};
    QLabel* m_credit{nullptr};
    QToolButton* m_locate{nullptr};
};

} // namespace velmora
