#pragma once

#include "velmora_restaurant/stock/domain/estimate.h"
#include "velmora_restaurant/stock/domain/stock_codes.h"

#include "velmora_restaurant/stock/ui/section_states.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class QScrollArea;
class QStackedWidget;

namespace velmora {

class LocaleController;
class StockController;
class StockMessage;

// "What lasts today", a section of the stock hub: from the platform's estimate, how many meals of
// each menu item the stock allows and which material limits them, how long the first materials
// last at their recent use and which need ordering; for managers, the suggested supplier order.
// Until the first estimate comes: a spinner, or the failure with Retry; a later reload keeps the
// estimate shown until the next one comes, and a failed one says nothing. The view keeps nothing
// of its own: it draws again from the controller whenever what it shows changed.
class EstimateView : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(EstimateView)

public:
    static constexpr const char* errorKey = "estimate-error";

    // The controller and the locale must outlive the view.
    EstimateView(StockController& controller, LocaleController& locale, QWidget* parent = nullptr);

    void rebuild();

private:
    // What the view was last drawn from: a change elsewhere in the controller redraws nothing.
    struct Shown
    {
        std::optional<Estimate> estimate;
        // The menu's names of the items' sizes, by item id then size id.
        QHash<QString, QHash<QString, QString>> sizeNames;
        bool canManage{false};
        // Only while no estimate is held: a failed reload says nothing.
        StockError error{StockError::none};
        QString language;
        bool operator==(const Shown&) const = default;
    };

    QWidget* makeList(const Estimate& estimate, const Shown& shown);
    QWidget* coverageCard(const QList<EstimateMaterial>& materials, const QString& language, QWidget* parent);
    void openReorder();

    QPointer<StockController> m_controller;
    LocaleController& m_locale;
    std::optional<Shown> m_shown;
    SectionStates m_section;
};

} // namespace velmora
