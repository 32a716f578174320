#pragma once

#include "velmora_restaurant/stock/state/stock_sections.h"
#include "velmora_restaurant/stock/ui/scan_barcode.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QStackedWidget;
class QToolButton;

namespace velmora {

class ChoiceChips;
class Clock;
class LoadFrame;
class LocaleController;
class StockController;

// The stock tab: while the first materials list has not come, a spinner or the failure with Retry;
// then the chips of the sections the platform's rights allow, the settings button, and the chosen
// section's screen, made as it is entered (the direct count, the home's page, is kept). A section
// whose screen this build does not have yet offers no chip.
class StockHub : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(StockHub)

public:
    static constexpr int maxWidth = 820;
    static constexpr const char* settingsKey = "stock-settings";
    static constexpr const char* errorKey = "stock-error";

    // The screen of a section under `parent`.
    using PageMaker = std::function<QWidget*(QWidget* parent)>;

    // `controller` and `locale` outlive the hub. `direct` is the stock per menu item (the hub takes
    // it over), or null; `scan` opens the camera scanner for the barcode fields; `clock` (which
    // outlives the hub too) gives the report its days.
    StockHub(StockController& controller, LocaleController& locale, QWidget* direct, ScanBarcode scan,
             QWidget* parent = nullptr, const Clock* clock = nullptr);

    const StockSections& sections() const { return m_sections; }
    // The sections offered as chips now: the visible ones this build has a screen for.
    QList<StockSection> offered() const;
    // Chooses a section as its chip does.
    void open(StockSection section);
    // The screen of `section` while it is the one shown (the direct count once shown), else null.
    QWidget* page(StockSection section) const { return m_made.value(section); }

private:
    void rebuild();
    void rebuildChips(const QList<StockSection>& offered);
    void showFailure();
    void openSettings();
    QWidget* makePage(StockSection section);
    // The materials with the barcode field and the old stock's banner.
    QWidget* makeMaterials(QWidget* parent);

    StockController& m_controller;
    LocaleController& m_locale;
    StockSections m_sections;
    ScanBarcode m_scan;
    const Clock& m_clock;
    QHash<StockSection, PageMaker> m_makers;
    QHash<StockSection, QWidget*> m_made;
    LoadFrame* m_states{nullptr};
    QWidget* m_loaded{nullptr};
    QWidget* m_chipsHolder{nullptr};
    ChoiceChips* m_chips{nullptr};
    QList<StockSection> m_chipSections;
    QString m_chipsLanguage;
    QToolButton* m_settings{nullptr};
    QStackedWidget* m_pages{nullptr};
};

} // namespace velmora
