#pragma once

#include "velmora_restaurant/stock/domain/stock_material_list.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QScrollArea;

namespace velmora {

class CountCard;
class QtyController;
class SectionTitle;

// The materials of a stocktake, keyed "count-list": for each kind that has materials, its title,
// then one card per material of that kind in the list's order. A kitchen counts tens of thousands
// of materials: the list is as tall as all its cards, but holds only the cards in and near the
// sight of the scroll area around it, each where it stands, and makes the others as they are
// scrolled near. A card is as tall before it is made as after, so nothing moves as cards come and
// go. The card holding the keyboard and the scanned card stay made wherever they are. What is typed
// is never kept in a card: each card shows the controller `counted` gives for its material. Tab
// from a card's last control goes to the next material's field and Shift+Tab from its field to the
// previous material's last control, made first when they were not and brought into sight; past the
// ends, to the parts given by setEnds.
class CountList : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(CountList)

public:
    using Counted = std::function<QtyController&(const QString& materialId)>;
    static constexpr int spacing = 10;

    CountList(Counted counted, QWidget* parent = nullptr);

    // The materials listed, none before the first list.
    const std::optional<StockMaterialList>& materials() const { return m_materials; }
    // Lists `list`: the cards made are kept for the materials still listed, with their new values.
    void setMaterials(const StockMaterialList& list);
    // The language the cards are written in: the cards made are made again.
    void setLanguage(const QString& language);
    // The titles of the kinds, in the order of kStockKinds, for the page to write and style; the
    // list places them again with refit().
    const QList<SectionTitle*>& kindTitles() const { return m_kindTitles; }
    // Measures and places everything again (the titles were written anew, the width changed).
    void refit();

    // The card of a material, or null while it is not made.
    CountCard* card(const QString& materialId) const { return m_cards.value(materialId); }
    // Marks the card of that material as the scanned one (none: no card) and returns it, made now
    // when it was not.
    CountCard* setScanned(const std::optional<QString>& materialId);
    // The card of a listed material, scrolled into sight first when it was not made; null for a
    // material not listed.
    CountCard* reveal(const QString& materialId);
    // Where the card of a listed material stands, in the list's own coordinates (-1 when not listed).
    int topOf(const QString& materialId) const;
    // The parts of the page before the first card and after the last one, in the Tab order.
    void setEnds(QWidget* before, QWidget* after);
    // Tab coming from before the list (`next`) puts the keyboard in the first material's field,
    // Shift+Tab from after it on the last material's last control; false with no material.
    bool enter(bool next);
    // The controls of a part that Tab stops at, in the Tab order.
    static QList<QWidget*> stopsOf(const QWidget* part);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // One place of the list: a kind's title (no item) or the material at `item` of the list.
    struct Entry
    {
        qsizetype kind{0};
        qsizetype item{-1};
    };

    const StockMaterial& materialAt(int entry) const { return m_materials->items.at(m_entries.at(entry).item); }
    // The card of entry `entry`, made and placed now when it was not.
    CountCard* make(int entry);
    // Makes the cards in and near sight, and lets go of the others.
    void fill();
    // The part of the list in sight, in its own coordinates; empty when it is not in a scroll area.
    std::pair<int, int> sight();
    QScrollArea* area();
    // Whether a card must stay made out of sight: it holds the keyboard or is the scanned one.
    bool pinned(const CountCard* card) const;
    void discard(const QString& materialId);
    // The material entry `step` materials away from `entry`, or -1.
    int materialNear(int entry, int step) const;
    // Puts the keyboard on the first control of a part (`next`) or its last one, in sight.
    bool focusIn(QWidget* part, bool next);

    Counted m_counted;
    QString m_language;
    std::optional<StockMaterialList> m_materials;
    QList<Entry> m_entries;
    QHash<QString, int> m_entryOf;
    // Where each entry stands and how tall it is.
    QList<int> m_tops;
    QList<int> m_heights;
    QHash<QString, CountCard*> m_cards;
    QList<SectionTitle*> m_kindTitles;
    std::optional<QString> m_scanned;
    QPointer<QScrollArea> m_area;
    QPointer<QWidget> m_before;
    QPointer<QWidget> m_after;
    int m_fittedWidth{-1};
    int m_height{0};
};

} // namespace velmora
