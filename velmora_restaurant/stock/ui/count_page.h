#pragma once

#include "velmora_foundation/ui/titled_page.h"
#include "velmora_restaurant/stock/domain/count_draft.h"
#include "velmora_restaurant/stock/domain/stock_material.h"
#include "velmora_restaurant/stock/ui/scan_barcode.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace velmora {

class CountCard;
class CountList;
class LocaleController;
class QtyController;
class QtyInput;
class ScanField;
class StockController;

// The full page of a new stocktake: the barcode field, then every material of the loaded list by
// kind, each with the quantity expected and a field for the quantity counted, the note and "Save
// stocktake". Only the fields filled are sent; an empty field leaves its material as it is. A scan
// finds the first material of the list with that exact code, marks its card, brings it to a third
// of the height and puts the keyboard there; an unknown code is said and the focus stays in the
// barcode field. What is typed belongs to the material: it stays through every refresh of the list
// and through a refused save, and goes only with the page. Save follows the controller's busy flag,
// so a second press while a stocktake is on its way sends nothing. The page closes itself once the
// platform took the stocktake. Leaving it, or closing the window, while quantities are typed asks
// first whether to let them go.
class CountPage : public TitledPage
{
    Q_OBJECT
    Q_DISABLE_COPY(CountPage)

public:
    static constexpr const char* testKey = "count-page";
    static constexpr int scrollMs = 200;
    // Where a scanned card stands, as a share of the visible height from its top.
    static constexpr double scanAlignment = 0.3;

    // The controller and the locale must outlive the page; `scan` opens the camera scanner.
    CountPage(StockController& controller, LocaleController& locale, ScanBarcode scan, QWidget* parent = nullptr);

    // A code read by the barcode field.
    void onScan(const QString& code);
    void save();

    const std::optional<QString>& focusedId() const { return m_focusedId; }
    const std::optional<QString>& unmatchedCode() const { return m_unmatchedCode; }
    // The card of a material on the page, or null while it is not made (out of sight).
    CountCard* card(const QString& materialId) const;
    // The counted field of a listed material, its card scrolled into sight first when it was not
    // made, or null.
    QtyInput* input(const QString& materialId);
    QScrollArea* scrollArea() const;

protected:
    std::optional<LeaveQuestion> leaveQuestion() const override;
    bool focusNextPrevChild(bool next) override;

private:
    void rebuild();
    void follow();
    void restyle();
    QtyController& countedOf(const QString& materialId);
    // The materials on the page, in the order of their cards.
    QList<const StockMaterial*> shownMaterials() const;
    void jumpTo(const QString& materialId);
    QCoro::Task<> doSave(QList<CountLine> lines, std::optional<QString> note);

    QPointer<StockController> m_controller;
    LocaleController& m_locale;
    QString m_language;
    // What is typed belongs to the material, not to its card: a card is made only while it is near
    // the sight.
    QHash<QString, QtyController*> m_counted;
    std::optional<QString> m_focusedId;
    std::optional<QString> m_unmatchedCode;
    std::optional<QString> m_error;

    QVBoxLayout* m_column{nullptr};
    QLabel* m_hint{nullptr};
    ScanField* m_scanField{nullptr};
    QLabel* m_unknown{nullptr};
    CountList* m_list{nullptr};
    QLabel* m_noteCaption{nullptr};
    QLineEdit* m_note{nullptr};
    QLabel* m_errorLine{nullptr};
    QPushButton* m_save{nullptr};
};

// Opens a new stocktake over `from`.
void openCountPage(QWidget* from, StockController& controller, LocaleController& locale, ScanBarcode scan);

} // namespace velmora
