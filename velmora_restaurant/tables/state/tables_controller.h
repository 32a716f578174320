#pragma once

#include "velmora_restaurant/tables/domain/table_stats.h"
#include "velmora_restaurant/tables/domain/tables_board.h"
#include "velmora_restaurant/tables/domain/tables_error.h"

#include "velmora_foundation/core/tasks/second_timer.h"
#include <QList>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace velmora {

class TablesApi;

// The restaurant's dine-in tables for the tables management page: the board, polled every 10 s
// while the controller runs (one load at a time), the selected table and its QR figures (fetched
// again after every load; a late answer for a table no longer selected is dropped), a section
// filter, and the management actions (add a table, replace a table's QR code), one at a time.
// The error tells why the first load or the last action failed; a load after the first never
// changes what is shown when it fails.
class TablesController : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(TablesController)

public:
    static constexpr std::chrono::milliseconds defaultPollInterval{10000};

    // `api` must outlive the controller. Nothing is loaded before start() or refresh().
    TablesController(TablesApi& api, QString restaurantId, std::chrono::milliseconds pollInterval = defaultPollInterval,
                     QObject* parent = nullptr);
    ~TablesController() override;

    const QString& restaurantId() const { return m_restaurantId; }
    // None until the first load succeeded.
    const std::optional<TablesBoard>& board() const { return m_board; }
    const std::optional<QString>& selectedId() const { return m_selectedId; }
    // The selected table's figures; none from a selection until they arrive.
    const std::optional<TableStats>& stats() const { return m_stats; }
    // The section shown; none: every section.
    const std::optional<QString>& section() const { return m_section; }
    TablesError error() const { return m_error; }
    // From construction until the first load has ended, whatever its outcome.
    bool loading() const { return m_loading; }
    // An action runs.
    bool busy() const { return m_busy; }
    bool isDisposed() const { return m_disposed; }
    // A poll waits on the timer (for tests: nothing more is sent once this is false and no poll runs).
    bool pollScheduled() const { return m_timer.isActive(); }

    // The board's table with the selected id; none without a board, a selection or that table.
    std::optional<DineTable> selected() const;
    // The tables of the chosen section (all without a filter), in board order.
    QList<DineTable> visible() const;

    // Loads at once without waiting, then every poll interval while watched.
    void start();
    // Whether a screen shows the tables: the board is polled only while one does (a refresh still
    // loads it), and again from the next interval once one does. Until told, it is.
    void setWatched(bool watched);
    // One load of the board; nothing while one runs or once disposed.
    QCoro::Task<> refresh();
    // Selects a table, forgets the figures shown and loads the table's own.
    void select(const QString& tableId);
    void setSection(const std::optional<QString>& section);
    // Adds a table; true once the platform took it (the board is then loaded again). False at
    // once while another action runs.
    QCoro::Task<bool> addTable(QString label, int seats, QString section);
    // Replaces the table's QR code: the new URL, none when the action failed or could not start.
    QCoro::Task<std::optional<QString>> rotate(QString tableId);
    void clearError();
    // Stops polling and notifying for good.
    void dispose();

signals:
    void changed();

private:
    void notify();
    QCoro::Task<> loadStats();
    // Runs one action: refused while another runs; its failure becomes the error; on success the
    // board is loaded again before it answers true.
    QCoro::Task<bool> act(std::function<QCoro::Task<>()> action);
    QCoro::Task<> rotateInto(QString tableId, std::shared_ptr<QString> url);

    TablesApi& m_api;
    QString m_restaurantId;
    std::chrono::milliseconds m_pollInterval;
    std::optional<TablesBoard> m_board;
    std::optional<QString> m_selectedId;
    std::optional<TableStats> m_stats;
    std::optional<QString> m_section;
    TablesError m_error{TablesError::none};
    bool m_loading{true};
    bool m_busy{false};
    bool m_loadInProgress{false};
    bool m_disposed{false};
    SecondTimer m_timer;
};

} // namespace velmora
