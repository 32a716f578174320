#pragma once

#include "velmora_foundation/ui/titled_page.h"
#include "velmora_restaurant/stock/domain/count_draft.h"
#include "velmora_restaurant/stock/domain/stock_material_list.h"
#include "velmora_restaurant/stock/ui/scan_barcode.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace velmora {

class CountCard;
class LazyRows;
class LocaleController;
class QtyController;
class QtyInput;
class ScanField;
class SectionTitle;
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
    // The card of a material on the page, or null while it is not yet made.
    CountCard* card(const QString& materialId) const { return m_cards.value(materialId); }
    // The counted field of a listed material (made now when it was not yet), or null.
    QtyInput* input(const QString& materialId);
    QScrollArea* scrollArea() const;

protected:
    std::optional<LeaveQuestion> leaveQuestion() const override;

private:
    // One place of the list: a kind's title (no item) or the material at `item` of the drawn list.
    struct Entry
    {
        qsizetype kind{0};
        qsizetype item{-1};
    };

    void rebuild();
    // Lays out entry `index` of the list at the end of the made ones.
    void place(int index);
    // The card of a listed material, made now with those above it when it was not yet, or null.
    CountCard* cardMade(const QString& materialId);
    void follow();
    void restyle();
    QtyController* countedOf(const QString& materialId);
    // The materials on the page, in the order of their cards.
    QList<const StockMaterial*> shownMaterials() const;
    void jumpTo(const QString& materialId);
    QCoro::Task<> doSave(QList<CountLine> lines, std::optional<QString> note);

    QPointer<StockController> m_controller;
    LocaleController& m_locale;
    QString m_language;
    // The list the cards were last laid out from, and its places in order.
    std::optional<StockMaterialList> m_drawn;
    QList<Entry> m_entries;
    QHash<QString, int> m_entryOf;
    // What is typed belongs to the material, not to its card: a card may not be made yet.
    QHash<QString, QtyController*> m_counted;
    QHash<QString, CountCard*> m_cards;
    std::optional<QString> m_focusedId;
    std::optional<QString> m_unmatchedCode;
    std::optional<QString> m_error;

    QVBoxLayout* m_column{nullptr};
    QLabel* m_hint{nullptr};
    ScanField* m_scanField{nullptr};
    QLabel* m_unknown{nullptr};
    QWidget* m_list{nullptr};
    QVBoxLayout* m_rows{nullptr};
    // A stocktake lists every material: only the cards scrolled near are made.
    LazyRows* m_lazy{nullptr};
    QList<SectionTitle*> m_kindTitles;
    QLabel* m_noteCaption{nullptr};
    QLineEdit* m_note{nullptr};
    QLabel* m_errorLine{nullptr};
    QPushButton* m_save{nullptr};
};

// Opens a new stocktake over `from`.
void openCountPage(QWidget* from, StockController& controller, LocaleController& locale, ScanBarcode scan);

} // namespace velmora
