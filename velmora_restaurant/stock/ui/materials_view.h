#pragma once

#include "velmora_restaurant/stock/domain/material_filter.h"
#include "velmora_restaurant/stock/domain/stock_material_list.h"
#include "velmora_restaurant/stock/ui/scan_barcode.h"

#include <QAction>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace velmora {

class BidiText;
class ChoiceChips;
class LocaleController;
class MaterialList;
class MaterialsModel;
class StockController;

// The materials section of the stock hub: what is out or running low, the materials of one kind
// at a time with their level, quantity, minimum and cost, filtered by level and by name, and a
// barcode lookup. Rights come from the loaded list: managers add materials (also straight from a
// code nobody has), costs show to those who may see them. A row opens the material's detail.
//
// The view keeps only its filters and the last unknown code; it reads the controller's list on
// every change and sends nothing itself except through the dialogs it opens. It shows nothing of
// its own before the first list (the hub shows the load state). Its owner places the barcode field
// (setScanField), which hands each code to lookUpCode(), and the banner of the old stock.
class MaterialsView : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(MaterialsView)

public:
    // The controller and the locale must outlive the view. `scan` is the camera scanner the
    // material form offers for its barcode field.
    MaterialsView(StockController& controller, LocaleController& locale, ScanBarcode scan = {},
                  QWidget* parent = nullptr);

    // The barcode field, under the kind's explanation; the view takes it.
    void setScanField(QWidget* field);
    // The banner of the old per-item stock, at the top; shown only to managers while some remains.
    void setLegacyBanner(QWidget* banner);

    // A code read by the barcode field: its material's detail opens (whatever kind is shown), or
    // the code is held as unknown and offered to managers to add.
    void lookUpCode(const QString& code);

    const MaterialFilter& filter() const { return m_filter; }
    const std::optional<QString>& unmatchedCode() const { return m_unmatched; }

    void rebuild();

private:
    void buildSkeleton();
    void restyle(const QString& language);
    void rebuildList(const StockMaterialList& list, const QString& language);
    void setKind(StockKind kind);
    void setLevel(std::optional<StockLevel> level);
    void openForm(std::optional<QString> barcode);
    void openDetail(const QString& materialId);
    void openImport();
    QCoro::Task<> doLookUp(QString code);

    QPointer<StockController> m_controller;
    LocaleController& m_locale;
    ScanBarcode m_scan;
    MaterialFilter m_filter;
    std::optional<QString> m_unmatched;

    QVBoxLayout* m_column{nullptr};
    QPointer<QWidget> m_banner;
    BidiText* m_summary{nullptr};
    ChoiceChips* m_kinds{nullptr};
    QLabel* m_kindHint{nullptr};
    QVBoxLayout* m_scanSlot{nullptr};
    QWidget* m_unknown{nullptr};
    QLabel* m_unknownText{nullptr};
    QPushButton* m_addWithCode{nullptr};
    QLineEdit* m_search{nullptr};
    QPointer<QAction> m_searchIcon;
    ChoiceChips* m_levels{nullptr};
    QPushButton* m_add{nullptr};
    QPushButton* m_produce{nullptr};
    QPushButton* m_import{nullptr};
    QLabel* m_empty{nullptr};
    // The shown materials, painted by the list only as far as they are in view.
    MaterialsModel* m_model{nullptr};
    MaterialList* m_list{nullptr};
    QString m_styledLanguage;
    bool m_restyle{true};
};

} // namespace velmora
