#pragma once

#include "velmora_restaurant/shop/domain/restaurant_location.h"
#include "velmora_restaurant/shop/state/restaurant_location_controller.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace velmora {

class LocaleController;
class VmCard;

// The restaurant's place on the map as a card (key "loc-card") over its RestaurantLocationController:
// read when the card is first shown, then its address, a note that the restaurant is not on the map
// yet (the border turns the warning colour), or a read error with "Retry". Its button ("loc-edit",
// "Set location" or "Edit location") opens the place picker and has the controller save the chosen
// place; after a save the card shows the new place and tells `onChanged`.
class RestaurantLocationCard : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(RestaurantLocationCard)

public:
    using Changed = std::function<void(const RestaurantLocation&)>;

    static constexpr const char* cardKey = "loc-card";
    static constexpr const char* missingKey = "loc-missing";
    static constexpr const char* addressKey = "loc-address";
    static constexpr const char* editKey = "loc-edit";
    static constexpr const char* retryKey = "loc-retry";
    static constexpr const char* errorKey = "loc-read-error";

    // The card keeps `controller`; `locale` must outlive the card.
    RestaurantLocationCard(std::unique_ptr<RestaurantLocationController> controller, LocaleController& locale,
                           Changed onChanged = {}, QWidget* parent = nullptr);

    RestaurantLocationController& controller() const { return *m_controller; }
    const std::optional<RestaurantLocation>& location() const;
    bool isLoading() const;

private:
    void rebuild();
    void edit();

    LocaleController& m_locale;
    RestaurantLocationController* m_controller{nullptr};

    VmCard* m_card{nullptr};
    QLabel* m_icon{nullptr};
    QLabel* m_title{nullptr};
    QProgressBar* m_progress{nullptr};
    QLabel* m_errorText{nullptr};
    QPushButton* m_retry{nullptr};
    QLabel* m_missing{nullptr};
    QLabel* m_address{nullptr};
    QPushButton* m_edit{nullptr};
};

} // namespace velmora
