#pragma once

#include "velmora_foundation/ui/titled_page.h"

#include <memory>

namespace velmora {

class AggregateController;
class LocaleController;

// The "All restaurants reports" screen opened from More: a titled page that keeps the controller
// of the restaurants it totals, made by whoever opens it, for as long as it is open, and shows their
// report.
class AggregateHost : public TitledPage
{
    Q_OBJECT
    Q_DISABLE_COPY(AggregateHost)

public:
    // `locale` must outlive the page.
    AggregateHost(std::unique_ptr<AggregateController> controller, LocaleController& locale, QWidget* parent = nullptr);
    ~AggregateHost() override;

    AggregateController& controller() const { return *m_controller; }

private:
    void retitle();

    std::unique_ptr<AggregateController> m_controller;
    LocaleController& m_locale;
};

} // namespace velmora
