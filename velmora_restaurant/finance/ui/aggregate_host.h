#pragma once

#include "velmora_foundation/core/restaurant/restaurant_ref.h"
#include "velmora_foundation/ui/titled_page.h"

#include <QList>

#include <memory>

namespace velmora {

class AggregateController;
class Clock;
class LocaleController;
class ReportsApi;

// The "All restaurants reports" screen opened from More: a titled page that owns the controller
// of the restaurants it totals for as long as it is open, and shows their report.
class AggregateHost : public TitledPage
{
    Q_OBJECT
    Q_DISABLE_COPY(AggregateHost)

public:
    // `api`, `locale` and `clock` must outlive the page.
    AggregateHost(ReportsApi& api, QList<RestaurantRef> restaurants, LocaleController& locale, const Clock& clock,
                  QWidget* parent = nullptr);
    ~AggregateHost() override;

    AggregateController& controller() const { return *m_controller; }

private:
    void retitle();

    std::unique_ptr<AggregateController> m_controller;
    LocaleController& m_locale;
};

} // namespace velmora
