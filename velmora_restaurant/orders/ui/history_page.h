#pragma once

#include "velmora_restaurant/orders/domain/order.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QVBoxLayout;

namespace velmora {

class Clock;
class HistoryController;
class LocaleController;
class ProgressSpinner;

// The order history screen: a search by order number, the final-status chips, a day range, the
// count and the list of past orders, thirty at a time. Opening it loads the first page; the
// filters and pages stay in the controller between openings, the search field starts empty.
class HistoryPage : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(HistoryPage)

public:
    // Opens a past order as a snapshot in the order detail screen, over `from`.
    using OpenOrder = std::function<void(QWidget* from, const Order& order)>;

    // The wait after the last keystroke before the search is sent.
    static constexpr std::chrono::milliseconds defaultSearchDelay{400};

    // Test keys; a status chip is statusKeyPrefix + the status code.
    static constexpr const char* searchKey = "history-search";
    static constexpr const char* statusKeyPrefix = "history-status-";
    static constexpr const char* fromKey = "history-from";
    static constexpr const char* toKey = "history-to";
    static constexpr const char* clearKey = "history-clear";
    static constexpr const char* countKey = "history-count";
    static constexpr const char* loadingKey = "history-loading";
    static constexpr const char* errorKey = "history-error";
    static constexpr const char* emptyKey = "history-empty";
    static constexpr const char* moreKey = "history-more";
    static constexpr const char* moreLoadingKey = "history-more-loading";

    // `history` must outlive the page or be destroyed first; `locale` chooses the language (null:
    // Arabic); `clock` (null: the machine's) gives today for the date pickers.
    HistoryPage(HistoryController& history, OpenOrder openOrder, LocaleController* locale,
                std::chrono::milliseconds searchDelay = defaultSearchDelay, const Clock* clock = nullptr,
                QWidget* parent = nullptr);
    ~HistoryPage() override;

    // The title of the page that holds the screen: "History".
    static QString title(const QString& languageCode);

private:
    enum class End { from, to };

    QString language() const;
    void rebuild();
    void rebuildList();
    void clearFilters();
    void pick(End end);
    static QCoro::Task<> runPick(QPointer<HistoryPage> self, End end);

    QPointer<HistoryController> m_history;
    OpenOrder m_openOrder;
    QPointer<LocaleController> m_locale;
    const Clock& m_clock;

    QLineEdit* m_search{nullptr};
    QAction* m_searchIcon{nullptr};
    QTimer* m_searchWait{nullptr};
    QList<QPushButton*> m_statusChips;
    QPushButton* m_from{nullptr};
    QPushButton* m_to{nullptr};
    QPushButton* m_clear{nullptr};
    QLabel* m_count{nullptr};
    QWidget* m_list{nullptr};
    QVBoxLayout* m_listLayout{nullptr};
};

} // namespace velmora
