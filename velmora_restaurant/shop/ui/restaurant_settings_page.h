#pragma once

#include "velmora_foundation/ui/titled_page.h"
#include "velmora_restaurant/shop/state/restaurant_settings_controllers.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace velmora {

class FlowLayout;
class LocaleController;
class ProgressSpinner;
class VmCard;

// What customers see of the restaurant besides its menu: its name (shown, not editable), the
// location card, the logo and cover, the usual times, the minimum order and up to five categories,
// with the offer request and the welcome message when the home gives their actions. The times,
// minimum and categories are taken from the shop state once, when the page opens; Save sends what
// the user changed, then closes the page, or says it failed and keeps the page open.
class RestaurantSettingsPage : public TitledPage
{
    Q_OBJECT
    Q_DISABLE_COPY(RestaurantSettingsPage)

public:
    static constexpr const char* nameKey = "settings-name";
    static constexpr const char* requestOfferKey = "settings-request-offer";
    static constexpr const char* prepKey = "settings-prep";
    static constexpr const char* deliveryKey = "settings-delivery";
    static constexpr const char* minOrderKey = "settings-min-order";
    static constexpr const char* categoriesErrorKey = "settings-categories-error";
    static constexpr const char* categoryKeyPrefix = "settings-cat";
    static constexpr const char* welcomeKey = "settings-welcome";
    static constexpr const char* invalidKey = "settings-invalid";
    static constexpr const char* saveKey = "settings-save";

    struct Inputs
    {
        // The page keeps them; without a restaurant selected no location card and no uploads.
        RestaurantSettingsControllers controllers;
        LocaleController& locale;
        // The restaurant's name in the user's language.
        QString name;
        // Opens the offer request page; given only on the free plan.
        std::function<void()> requestOffer;
        // Opens the customer invitations page with its welcome message.
        std::function<void()> welcome;
        // The offer request card's title and note in a language code; they belong to the plans, which
        // stand above the shop.
        std::function<QString(QStringView lang)> requestOfferTitle{};
        std::function<QString(QStringView lang)> requestOfferNote{};
    };

    explicit RestaurantSettingsPage(Inputs inputs, QWidget* parent = nullptr);

    RestaurantSettingsController& controller() const { return *m_controller; }

private:
    QLineEdit* field(QVBoxLayout* column, const char* key, QLabel*& label, QLabel*& unit);
    VmCard* linkCard(const char* key, QLabel*& title, QLabel*& note, QLabel*& icon, std::function<void()> action);
    void rebuild();
    void rebuildCategories();
    void saveFinished(bool saved);

    Inputs m_in;
    RestaurantSettingsController* m_controller{nullptr};

    QLabel* m_name{nullptr};
    QLabel* m_nameNote{nullptr};
    QLabel* m_offerTitle{nullptr};
    QLabel* m_offerNote{nullptr};
    QLabel* m_offerIcon{nullptr};
    QLabel* m_timesTitle{nullptr};
    QLabel* m_timesNote{nullptr};
    QLabel* m_prepLabel{nullptr};
    QLabel* m_prepUnit{nullptr};
    QLineEdit* m_prep{nullptr};
    QLabel* m_deliveryLabel{nullptr};
    QLabel* m_deliveryUnit{nullptr};
    QLineEdit* m_delivery{nullptr};
    QLabel* m_minLabel{nullptr};
    QLabel* m_minUnit{nullptr};
    QLineEdit* m_minOrder{nullptr};
    QLabel* m_categoriesTitle{nullptr};
    QLabel* m_categoriesNote{nullptr};
    ProgressSpinner* m_categoriesSpinner{nullptr};
    QLabel* m_categoriesError{nullptr};
    QWidget* m_chips{nullptr};
    FlowLayout* m_chipsFlow{nullptr};
    QList<QPushButton*> m_chipButtons;
    QLabel* m_welcomeTitle{nullptr};
    QLabel* m_welcomeNote{nullptr};
    QLabel* m_welcomeIcon{nullptr};
    QLabel* m_invalid{nullptr};
    QPushButton* m_save{nullptr};
};

} // namespace velmora
