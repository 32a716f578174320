#pragma once

#include "velmora_foundation/ui/vm_card.h"
#include "velmora_restaurant/stock/domain/import_preview.h"

#include <QJsonObject>
#include <QString>

#include <optional>

namespace velmora {

// The platform's verdict on one row of an import: the material's name and what would happen to it,
// the reasons a row cannot be taken and the warnings; a row in error also holds one field per value
// it can be fixed in, starting from what was sent. Each change of a field is told at once.
class ImportRowCard : public VmCard
{
    Q_OBJECT
    Q_DISABLE_COPY(ImportRowCard)

public:
    // The fields a row in error is fixed in, in their order.
    static const QStringList& fixedFields();

    // `sent`: the row the plan row speaks of, none when its index names no row sent (then there is
    // nothing to fix). Keyed "import-row-" followed by `position`, its fields "import-fix-"
    // followed by the plan row's index, "-" and the field.
    ImportRowCard(const ImportPlanRow& row, const std::optional<QJsonObject>& sent, int position,
                  const QString& language, QWidget* parent = nullptr);

signals:
    void fixed(qsizetype index, const QString& field, const QString& text);
};

} // namespace velmora
