#pragma once

#include "velmora_restaurant/stock/domain/stock_material.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QComboBox;

namespace velmora {

// A drop-down of materials by name, labelled, filling its width, keyed `key`. It shows `value`
// only while a material of the list has that identifier, else no choice; choosing one reports its
// identifier.
class MaterialPicker : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(MaterialPicker)

public:
    MaterialPicker(QList<StockMaterial> materials, std::optional<QString> value,
                   std::function<void(const QString& id)> onChanged, const QString& label, const QString& key,
                   QString language, QWidget* parent = nullptr);

    void setMaterials(QList<StockMaterial> materials, std::optional<QString> value);
    // What the field shows while no material of the list is chosen: the name of a value that the
    // list no longer holds (a hidden material), or nothing.
    void setUnlistedName(const QString& name);
    // The identifier shown, or none.
    std::optional<QString> shown() const;
    QComboBox* box() const { return m_box; }

private:
    QComboBox* m_box{nullptr};
    std::function<void(const QString&)> m_onChanged;
    bool m_filling{false};
};

} // namespace velmora
