#pragma once

#include "velmora_foundation/ui/vm_card.h"
#include "velmora_restaurant/stock/domain/estimate.h"

#include <QHash>
#include <QString>

namespace velmora {

// One menu item of the estimate, keyed "estimate-" + its id: its name, the platform's verdict on
// today, the material that limits it, how many days it lasts at its recent sales (in the error
// colour under two days) and, for an item of several sizes, the meals of each size under its name
// in `sizeNames` (by size id; the id itself for a size not there); at the end the meals the stock
// allows (in the error colour at none), and "Off" when it is switched off.
class EstimateItemCard : public VmCard
{
    Q_OBJECT
    Q_DISABLE_COPY(EstimateItemCard)

public:
    EstimateItemCard(const EstimateItem& item, const QHash<QString, QString>& sizeNames, const QString& language,
                     QWidget* parent = nullptr);
};

} // namespace velmora
