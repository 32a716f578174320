#pragma once

#include "velmora_restaurant/stock/domain/stock_material.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;
class QSpacerItem;
class QVBoxLayout;

namespace velmora {

class QtyController;
class QtyInput;

// One material of the stocktake page, keyed "count-row-" + its id: the line a scan puts on it
// (keyed "count-scanned"), its name, the quantity expected, and its counted field (keyed
// "count-field-" + its id). The card paints its own frame and texts, and makes its field only once
// it is needed (it comes into sight, or a scan jumps to it): a kitchen counts thousands of
// materials, and a full field for each would make the page slow to open. The room the field
// takes is kept from the start, so the page never jumps as fields appear.
class CountCard : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(CountCard)

public:
    // `counted` outlives the card.
    CountCard(StockMaterial material, QtyController& counted, QString language, QWidget* parent = nullptr);

    const StockMaterial& material() const { return m_material; }
    // The material as the latest list has it (its name, stock or unit changed).
    void setMaterial(const StockMaterial& material);
    // Whether the last scan found this material.
    void setScanned(bool scanned);
    bool scanned() const { return m_scannedLine != nullptr; }

    // The counted field, made now when it was not yet.
    QtyInput* input();

    // How tall the card stands at that width: as tall before its field is made as after.
    int heightAt(int width) const;
    // How tall an unmarked card stands in that language, for a material counted in grams or
    // millilitres (`big`: with the switch under its field) or not; measured once.
    static int restingHeight(bool big, const QString& language);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The height of the name and the expected quantity.
    int headerHeight() const;
    // The height of a counted field in this unit, measured once per language and kind of field.
    int inputHeight() const;
    void relayout();

    StockMaterial m_material;
    QPointer<QtyController> m_counted;
    QString m_language;
    QVBoxLayout* m_column{nullptr};
    QLabel* m_scannedLine{nullptr};
    QSpacerItem* m_header{nullptr};
    QSpacerItem* m_reserved{nullptr};
    QtyInput* m_input{nullptr};
};

} // namespace velmora
