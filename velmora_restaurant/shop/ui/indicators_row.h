#pragma once

#include "velmora_restaurant/shop/domain/today_summary.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

namespace velmora {

class LocaleController;

// Today's three indicators side by side, 8 apart: orders, average preparation and rating, each a
// surface card with the value over its label; "—" for a figure not known.
class IndicatorsRow : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(IndicatorsRow)

public:
    static constexpr int rowHeight = 58;

    // `locale` may be null (Arabic) and must outlive the row or be destroyed first.
    IndicatorsRow(std::optional<TodaySummary> summary, LocaleController* locale, QWidget* parent = nullptr);

    void setSummary(std::optional<TodaySummary> summary);

private:
    class Indicator;

    void rebuild();

    std::optional<TodaySummary> m_summary;
    QPointer<LocaleController> m_locale;
    QList<Indicator*> m_indicators;
};

} // namespace velmora
