#pragma once

#include "velmora_restaurant/stock/domain/estimate.h"
#include "velmora_restaurant/stock/domain/stock_codes.h"
#include "velmora_restaurant/stock/ui/stock_section_view.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace velmora {

// What the estimate view draws from.
struct EstimateShown
{
    std::optional<Estimate> estimate;
    // The menu's names of the items' sizes, by item id then size id.
    QHash<QString, QHash<QString, QString>> sizeNames;
    bool canManage{false};
    // Only while no estimate is held: a failed reload says nothing.
    StockError error{StockError::none};
    QString language;
    bool operator==(const EstimateShown&) const = default;
};

// "What lasts today", a section of the stock hub: from the platform's estimate, how many meals of
// each menu item the stock allows and which material limits them, how long the first materials
// last at their recent use and which need ordering; for managers, the suggested supplier order.
// Until the first estimate comes: a spinner, or the failure with Retry; a later reload keeps the
// estimate shown until the next one comes, and a failed one says nothing.
class EstimateView : public StockSectionView<EstimateShown>
{
    Q_OBJECT
    Q_DISABLE_COPY(EstimateView)

public:
    static constexpr const char* errorKey = "estimate-error";

    // The controller and the locale must outlive the view.
    EstimateView(StockController& controller, LocaleController& locale, QWidget* parent = nullptr);

private:
    EstimateShown current() const override;
    void draw(const EstimateShown& shown) override;
    QWidget* makeList(const Estimate& estimate, const EstimateShown& shown);
    QWidget* coverageCard(const QList<EstimateMaterial>& materials, const QString& language, QWidget* parent);
    void openReorder();
};

} // namespace velmora
