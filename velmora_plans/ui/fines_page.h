#pragma once

#include "velmora_foundation/ui/titled_page.h"
#include "velmora_plans/state/fines_controller.h"

#include <memory>

class QVBoxLayout;

namespace velmora {

struct RestaurantFine;
class LocaleController;
class OrdersController;
class ProgressSpinner;

// "Fines": the restaurant's fines for missed orders under an explanation, each with its order
// number, its day and its amount (or that it was waived), "No fines" when there are none, and the
// load error with Retry. Loads when first shown.
class FinesPage : public TitledPage
{
    Q_OBJECT
    Q_DISABLE_COPY(FinesPage)

public:
    static constexpr const char* key = "fines-page";
    static constexpr const char* retryKey = "fines-retry";
    static constexpr const char* emptyKey = "fines-empty";
    static constexpr const char* fineKeyPrefix = "fine-";
    static constexpr const char* titleKeyPrefix = "fine-title-";
    static constexpr const char* freeKeyPrefix = "fine-free-";

    // The page keeps `controller`; `locale` must outlive the page.
    FinesPage(std::unique_ptr<FinesController> controller, LocaleController& locale, QWidget* parent = nullptr);
    ~FinesPage() override;

    FinesController& controller() const { return *m_controller; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();
    QWidget* fineCard(const RestaurantFine& fine) const;

    FinesController* m_controller{nullptr};
    LocaleController& m_locale;
    QVBoxLayout* m_column{nullptr};
    ProgressSpinner* m_spinner{nullptr};
    QWidget* m_content{nullptr};
    bool m_started{false};
};

} // namespace velmora
