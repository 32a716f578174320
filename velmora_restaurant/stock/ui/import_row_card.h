#pragma once

#include "velmora_foundation/ui/vm_card.h"
#include "velmora_restaurant/stock/domain/import_preview.h"
#include "velmora_restaurant/stock/state/import_session.h"

#include <QJsonObject>
#include <QString>

#include <optional>

class QLabel;

namespace velmora {

// The platform's verdict on one row of an import: the material's name and what would happen to it,
// the reasons a row cannot be taken and the warnings; a row in error also holds one field per value
// it can be fixed in, starting from what was sent. Each change of a field is told at once. A row
// whose unit was turned from kg or L says what became of its quantities.
class ImportRowCard : public VmCard
{
    Q_OBJECT
    Q_DISABLE_COPY(ImportRowCard)

public:
    // The fields a row in error is fixed in, in their order: those of every such row, and each
    // quantity the platform refused in it.
    static QStringList fixedFields(const ImportPlanRow& row);

    // What became of a row whose unit was turned, in a sentence; empty without a change.
    static QString unitNote(const QString& language, const std::optional<ImportSession::UnitChange>& change);

    // `sent`: the row the plan row speaks of, none when its index names no row sent (then there is
    // nothing to fix). Keyed "import-row-" followed by `position`, its fields "import-fix-"
    // followed by the plan row's index, "-" and the field, its note of a unit change
    // "import-unit-note-" and the index.
    ImportRowCard(const ImportPlanRow& row, const std::optional<QJsonObject>& sent, int position,
                  const QString& language, const QString& note, QWidget* parent = nullptr);

    // The sent row changed beyond the field being typed in: each field shows its value (the one
    // typed in keeps its text as typed), and the note is `note`.
    void showSent(const QJsonObject& sent, const QString& note);

signals:
    void fixed(qsizetype index, const QString& field, const QString& text);

private:
    QLabel* m_note{nullptr};
};

} // namespace velmora
