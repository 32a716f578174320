#pragma once

#include "velmora_restaurant/shop/domain/weekly_hours.h"

#include <QString>
#include <QWidget>

#include <optional>

class QCheckBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace velmora {

class VmCard;

// Which end of which period of a day a time button sets.
enum class HoursEnd { from, to, secondFrom, secondTo };

// One day of the weekly hours: its switch (key "hours-day-N") and name; when open, its "From" and
// "To" buttons ("hours-from-N", "hours-to-N"), then either its second period with the same two
// buttons ("hours-from2-N", "hours-to2-N") and a remove button ("hours-second-remove-N"), or
// "Add a second period" ("hours-second-add-N"). The card only shows: what the taps mean is the
// page's.
class HoursDayCard : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(HoursDayCard)

public:
    HoursDayCard(int day, QWidget* parent = nullptr);

    int day() const { return m_day; }
    void display(const QString& languageCode, const std::optional<HoursPeriod>& first,
                 const std::optional<HoursPeriod>& second);

signals:
    void switched(int day, bool open);
    void timeTapped(int day, HoursEnd end);
    void secondAdded(int day);
    void secondRemoved(int day);

private:
    QPushButton* timeButton(const char* keyPrefix, HoursEnd end);

    int m_day;
    VmCard* m_card{nullptr};
    QCheckBox* m_switch{nullptr};
    QPushButton* m_from{nullptr};
    QPushButton* m_to{nullptr};
    QWidget* m_secondRow{nullptr};
    QLabel* m_secondLabel{nullptr};
    QPushButton* m_from2{nullptr};
    QPushButton* m_to2{nullptr};
    QToolButton* m_remove{nullptr};
    QPushButton* m_add{nullptr};
};

// The day's name in the language; 0 is Sunday to 5 Friday, any other number Saturday.
QString dayName(const QString& languageCode, int day);

} // namespace velmora
