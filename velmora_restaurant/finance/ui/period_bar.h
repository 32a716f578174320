#pragma once

#include "velmora_restaurant/finance/domain/finance_preset.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;

namespace velmora {

class FinanceController;

// The period chips of a finance tab (today, yesterday, the last 7 and 30 days, a custom range
// that shows its days once chosen) and, on the Overview, the switch that compares with the
// previous period. Tapping the chosen preset again reloads; the custom chip always opens the
// range picker, so the range can be changed.
class PeriodBar : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(PeriodBar)

public:
    static constexpr const char* compareKey = "fin-compare";

    // `finance` must outlive the bar or be destroyed first.
    PeriodBar(FinanceController& finance, std::function<void()> onCustom, bool showCompare, QWidget* parent = nullptr);

    // Shows the controller's period in `languageCode`.
    void rebuild(const QString& languageCode);

private:
    QPointer<FinanceController> m_finance;
    std::function<void()> m_onCustom;
    QList<QPushButton*> m_chips;
    QWidget* m_compareRow{nullptr};
    QCheckBox* m_compare{nullptr};
    QColor m_customInk;
};

} // namespace velmora
