#pragma once

#include "velmora_restaurant/stock/domain/count_row.h"
#include "velmora_restaurant/stock/ui/scan_barcode.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class QScrollArea;

namespace velmora {

class LocaleController;
class StockController;

// The stocktake section of the stock hub: what a stocktake is, "New stocktake" (which opens the
// stocktake page), and the past stocktakes as the controller holds them, newest first as the
// platform sends them: when, how many materials changed of how many counted, the note, and the value
// of the difference (red for a loss). It shows no progress and no error of its own: until the
// history comes, and when it cannot, it shows what the controller holds.
class CountsView : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(CountsView)

public:
    static constexpr const char* newKey = "count-new";
    static constexpr const char* emptyKey = "counts-empty";

    // The controller and the locale must outlive the view; `scan` opens the camera scanner of the
    // stocktake page.
    CountsView(StockController& controller, LocaleController& locale, ScanBarcode scan, QWidget* parent = nullptr);

    void rebuild();

private:
    struct Shown
    {
        QList<CountRow> counts;
        QString language;
        bool operator==(const Shown&) const = default;
    };

    QWidget* makeContent(const Shown& shown);
    QWidget* makeRow(const CountRow& row, const QString& language, QWidget* parent);

    QPointer<StockController> m_controller;
    LocaleController& m_locale;
    ScanBarcode m_scan;
    std::optional<Shown> m_shown;
    QScrollArea* m_scroll{nullptr};
};

} // namespace velmora
