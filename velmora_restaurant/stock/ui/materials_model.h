#pragma once

#include "velmora_restaurant/stock/domain/material_filter.h"
#include "velmora_restaurant/stock/domain/stock_material.h"
#include "velmora_restaurant/stock/ui/material_row.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace velmora {

// The materials the materials list shows: those of the loaded list that pass the view's filter, in
// the list's order. A kitchen's list runs to tens of thousands of materials: a search narrows it
// by comparing names only, and the texts of a row (MaterialRow) are made when the row comes into
// view, then kept until the material, the rights or the language change.
class MaterialsModel : public QAbstractListModel
{
    Q_OBJECT
    Q_DISABLE_COPY(MaterialsModel)

public:
    enum Role {
        // The material's id.
        IdRole = Qt::UserRole + 1,
        // The key that names the row: "material-" and the id.
        KeyRole,
    };

    explicit MaterialsModel(QObject* parent = nullptr);

    // The loaded list, the filter, whether costs show and the language: a call that changes none
    // of what is shown changes nothing; one that keeps the same rows repaints them; any other
    // shows the new rows.
    void show(const QList<StockMaterial>& materials, const MaterialFilter& filter, bool canCost,
              const QString& language);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    // The name (display and accessible text), the row's other texts (accessible description), the
    // id and the key.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The texts of row `row`, made on first use.
    MaterialRow rowAt(int row) const;
    // The row of a material, -1 when it is not shown.
    int rowOf(const QString& materialId) const;
    // The language the rows are written in.
    const QString& language() const { return m_language; }
    // The ids of the shown materials, in order.
    QStringList ids() const;

private:
    QList<int> filtered(const MaterialFilter& filter) const;

    QList<StockMaterial> m_materials;
    // Each material's name in lower case, as the search compares it.
    QList<QString> m_lowerNames;
    // The shown materials, as positions in m_materials.
    QList<int> m_shown;
    bool m_canCost{false};
    QString m_language;
    bool m_loaded{false};
    mutable QHash<QString, MaterialRow> m_made;
};

} // namespace velmora
