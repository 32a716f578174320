/*
 * Holds the loaded materials once, plus a list of positions into them for the rows that pass the
 * filter, so a search rebuilds only the positions. New data enters through show(), which compares
 * it with what is held and then resets the model, announces a repaint or stays silent. rowAt()
 * makes a row's texts on demand and keeps them in m_made, which show() empties when the materials,
 * the cost right or the language change.
 */
#include "velmora_restaurant/stock/ui/materials_model.h"

namespace velmora {

MaterialsModel::MaterialsModel(QObject* parent) : QAbstractListModel(parent) {}

void MaterialsModel::show(const QList<StockMaterial>& materials, const MaterialFilter& filter, bool canCost,
                          const QString& language)
{
    // Sharing one buffer proves two lists equal without a look at their elements; the full
    // comparison runs only when the buffers differ.
    const bool newList = !m_loaded || (!m_materials.isSharedWith(materials) && m_materials != materials);
    const bool newLanguage = language != m_language;
    const bool newLook = canCost != m_canCost || newLanguage;
    // Taken before m_materials is replaced, because the positions in m_shown refer to the old
    // list.
    const QStringList before = newList ? ids() : QStringList();
    if (newList) {
        m_materials = materials;
        m_lowerNames.clear();
        m_lowerNames.reserve(materials.size());
        for (const StockMaterial& material : materials)
            m_lowerNames.append(material.name.toLower());
        m_loaded = true;
    }
    m_canCost = canCost;
    m_language = language;
    if (newList || newLook)
        m_made.clear();
    QList<int> shown = filtered(filter);
    // After a new list, equal positions may mean other materials, so ids are compared. If a
    // material the filter hides is added in front, positions 0, 1 become 1, 2, yet the rows are
    // the same and only repaint.
    const bool sameRows = newList ? [&] {
        if (shown.size() != before.size())
            return false;
        for (qsizetype i = 0; i < shown.size(); ++i) {
            if (m_materials.at(shown.at(i)).id != before.at(i))
                return false;
        }
        return true;
    }()
                                  : shown == m_shown;
    // Another language may make the rows taller: the list places them again.
    if (!sameRows || newLanguage) {
        beginResetModel();
        m_shown = std::move(shown);
        endResetModel();
        return;
    }
    m_shown = std::move(shown);
    if ((newList || newLook) && !m_shown.isEmpty())
        emit dataChanged(index(0), index(int(m_shown.size()) - 1));
}

QList<int> MaterialsModel::filtered(const MaterialFilter& filter) const
{
    const QString wanted = filter.wanted();
    QList<int> shown;
    for (qsizetype i = 0; i < m_materials.size(); ++i) {
        if (filter.matches(m_materials.at(i), m_lowerNames.at(i), wanted))
            shown.append(int(i));
    }
    return shown;
}

int MaterialsModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : int(m_shown.size());
}

QVariant MaterialsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_shown.size())
        return {};
    const StockMaterial& material = m_materials.at(m_shown.at(index.row()));
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return material.name;
    case Qt::AccessibleDescriptionRole:
        return rowAt(index.row()).description();
    case IdRole:
        return material.id;
    case KeyRole:
        return QString(QStringLiteral("material-") + material.id);
    default:
        return {};
    }
}

MaterialRow MaterialsModel::rowAt(int row) const
{
    const StockMaterial& material = m_materials.at(m_shown.at(row));
    // Keyed by id, not by row, so texts already made survive a change of filter.
    auto made = m_made.find(material.id);
    if (made == m_made.end())
        made = m_made.insert(material.id, MaterialRow(material, m_canCost, m_language));
    return *made;
}

int MaterialsModel::rowOf(const QString& materialId) const
{
    for (qsizetype i = 0; i < m_shown.size(); ++i) {
        if (m_materials.at(m_shown.at(i)).id == materialId)
            return int(i);
    }
    return -1;
}

QStringList MaterialsModel::ids() const
{
    QStringList shown;
    shown.reserve(m_shown.size());
    for (int i : m_shown)
        shown.append(m_materials.at(i).id);
    return shown;
}

} // namespace velmora
