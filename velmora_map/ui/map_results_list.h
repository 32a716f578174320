#pragma once

#include "velmora_map/domain/geo_place.h"
#include "velmora_map/domain/map_picker_colors.h"

#include <QList>
#include <QScrollArea>

class QVBoxLayout;

namespace velmora {

// The places a search found: a scrolling list at most 180 px high, each entry a place icon and
// the place's text on at most two lines. Clicking an entry reports its index.
class MapResultsList : public QScrollArea
{
    Q_OBJECT
    Q_DISABLE_COPY(MapResultsList)

public:
    static constexpr int maxHeight = 180;

    MapResultsList(const MapPickerColors& colors, QWidget* parent = nullptr);

    void setResults(const QList<GeoPlace>& results);

Q_SIGNALS:
    void chosen(int index);

private:
    MapPickerColors m_colors;
    QWidget* m_content{nullptr};
    QVBoxLayout* m_rows{nullptr};
};

} // namespace velmora
