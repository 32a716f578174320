#pragma once

#include "velmora_foundation/ui/titled_page.h"
#include "velmora_restaurant/shop/domain/closure.h"
#include "velmora_restaurant/shop/domain/weekly_hours.h"
#include "velmora_restaurant/shop/ui/hours_day_card.h"

#include <QList>
#include <QPointer>

#include <qcoro/qcorotask.h>

class QLabel;
class QPushButton;

namespace velmora {

class Clock;
class ClosuresSection;
class LocaleController;
class ShopController;

// "Weekly opening hours": the seven days, Saturday first, edited on the page and saved together,
// then the exceptional closures, each added or deleted at once. The week is copied from the shop
// state when the page is built and only the user's edits change it; the closures always show the
// shop controller's current list. A save keeps what changed on the platform meanwhile (the shop
// controller reads the state again just before it writes).
class HoursPage : public TitledPage
{
    Q_OBJECT
    Q_DISABLE_COPY(HoursPage)

public:
    static constexpr const char* pageKey = "hours-page";
    static constexpr const char* invalidKey = "hours-invalid";
    static constexpr const char* saveKey = "hours-save";
    // The order of the day cards: Saturday, then Sunday to Friday.
    static constexpr int dayOrder[] = {6, 0, 1, 2, 3, 4, 5};

    // `shop` and `locale` must outlive the page; `clock` tells today for the closures' calendar.
    HoursPage(ShopController& shop, LocaleController& locale, const Clock& clock, QWidget* parent = nullptr);
    HoursPage(ShopController& shop, LocaleController& locale, QWidget* parent = nullptr);

    const WeeklyHours& hours() const { return m_hours; }

private:
    QString language() const;
    void rebuild();
    void redrawDays();
    void switchDay(int day, bool open);
    void addSecond(int day);
    void removeSecond(int day);
    void save();
    static QCoro::Task<> pickTime(QPointer<HoursPage> self, int day, HoursEnd end);
    static QCoro::Task<> runSave(QPointer<HoursPage> self, WeeklyHours drawn, WeeklyHours edited);
    static QCoro::Task<> runAddClosure(QPointer<HoursPage> self);
    static QCoro::Task<> runDeleteClosure(QPointer<HoursPage> self, Closure closure);

    QPointer<ShopController> m_shop;
    LocaleController& m_locale;
    const Clock& m_clock;
    // The week as the page was first drawn, and as the user made it since.
    WeeklyHours m_drawn;
    WeeklyHours m_hours;
    bool m_saving{false};
    bool m_invalid{false};

    QLabel* m_note{nullptr};
    QList<HoursDayCard*> m_days;
    QLabel* m_invalidText{nullptr};
    QPushButton* m_save{nullptr};
    ClosuresSection* m_closures{nullptr};
};

} // namespace velmora
