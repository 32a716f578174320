#pragma once

#include "velmora_foundation/core/tasks/next_turn.h"
#include "velmora_foundation/core/tasks/second_ticker.h"
#include "velmora_restaurant/kitchen/domain/kitchen_ticket.h"

#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>

class QLabel;
class QStackedWidget;
class QTabBar;

namespace velmora {

class KitchenColumnView;
class KitchenController;
class KitchenGroupedView;
class KitchenHeader;
class LocaleController;
class ActionFailure;
class BoardHold;
class PosPrintPrefs;
class PrintService;

// The kitchen display: the restaurant's open tickets in three columns (new, preparing, ready) from
// 900 px on, else in three counted tabs, or the dishes grouped when the kitchen allows it; the
// header with the load and the filters, the print-failure, offline and new-ticket bands (the last
// keeps its room while the cook points at the page; offline never waits). New tickets ring (the
// home plays the tone) and, with automatic kitchen printing on, print a kitchen ticket each, unless
// the kitchen is print-only (its tickets print on acceptance already).
class KitchenPage : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(KitchenPage)

public:
    static constexpr int columnsFrom = 900;
    static constexpr std::chrono::milliseconds repaintInterval{std::chrono::seconds(15)};

    // The controller, the preferences and the locale must outlive the page; `printService` may be
    // null (no print-failure banner). New tickets print and ring elsewhere, whether the page shows
    // or not. Without `canAct` the tickets only show; without `withSettings` there
    // is no gear.
    KitchenPage(KitchenController& controller, PrintService* printService, PosPrintPrefs& prefs,
                LocaleController& locale, bool canAct, bool withSettings, QWidget* parent = nullptr);
    ~KitchenPage() override;

    // Ticks once a second on the whole second, with every other timer shown on screen; the waits
    // and urgency colours move on at the first tick `repaintInterval` after they were last drawn.
    // Tests step it.
    SecondTicker& ticker() { return m_ticker; }
    bool grouped() const { return m_grouped; }

    // Brings everything shown in line with the controller, the switches and the language.
    void rebuild();
    // The same on the next turn of the event loop.
    void scheduleRebuild();
    bool rebuildPending() const { return m_nextRebuild.pending(); }
    // Moves only the waits and urgency colours on.
    void repaintWaits();

Q_SIGNALS:
    // The gear: the home opens the counter and kitchen settings.
    void settingsRequested();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Runs a cook's action; a failure shows its message while the page lives.
    void guard(QCoro::Task<> action);
    QCoro::Task<> runGuarded(QCoro::Task<> action);
    bool wideLayout() const;
    void onTick();

    QPointer<KitchenController> m_controller;
    // The home's settings may go just before the page.
    QPointer<PosPrintPrefs> m_prefs;
    LocaleController& m_locale;
    bool m_grouped{false};
    bool m_restyle{false};
    NextTurn m_nextRebuild{this, [this] { rebuild(); }};
    std::optional<bool> m_wideShown;
    QString m_shownLanguage;
    SecondTicker m_ticker;
    QDateTime m_waitsDrawnAt;

    KitchenHeader* m_header{nullptr};
    QLabel* m_offline{nullptr};
    QWidget* m_newBand{nullptr};
    // Holds the new-ticket band's room while the page is pointed at.
    BoardHold* m_bandHold{nullptr};
    QLabel* m_newText{nullptr};
    QLabel* m_bell{nullptr};
    QLabel* m_close{nullptr};
    QStackedWidget* m_body{nullptr};
    QLabel* m_message{nullptr};
    KitchenGroupedView* m_groupedView{nullptr};
    QWidget* m_board{nullptr};
    QTabBar* m_tabs{nullptr};
    QList<KitchenColumnView*> m_columns;
};

} // namespace velmora
