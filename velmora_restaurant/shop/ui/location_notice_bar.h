#pragma once

#include "velmora_restaurant/shop/state/restaurant_location_controller.h"

#include <QString>
#include <QWidget>

#include <memory>

#include <optional>

class QLabel;
class QPushButton;

namespace velmora {

class LocaleController;

// The home's strip that asks for the restaurant's place on the map while it has none: delivery
// cannot start without it. Its RestaurantLocationController reads the location once when the bar is
// made; the bar shows nothing until the answer says the place is missing (a failed read keeps it
// hidden); its button opens the place picker and has the controller save the place, after which it
// hides. It never polls: a place set elsewhere hides it only when
// the home makes it again.
class LocationNoticeBar : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(LocationNoticeBar)

public:
    static constexpr const char* bannerKey = "loc-banner";
    static constexpr const char* setKey = "loc-banner-set";

    // The bar keeps `controller`; `locale` must outlive the bar. Its key is "loc-" + the
    // controller's restaurant id.
    LocationNoticeBar(std::unique_ptr<RestaurantLocationController> controller, LocaleController& locale,
                      QWidget* parent = nullptr);

    // None until the read answered; then whether the restaurant has no place on the map.
    std::optional<bool> missing() const;
    RestaurantLocationController& controller() const { return *m_controller; }
    void setRestaurantId(const QString& restaurantId);

private:
    void rebuild();

    LocaleController& m_locale;
    RestaurantLocationController* m_controller{nullptr};
    QWidget* m_strip{nullptr};
    QLabel* m_icon{nullptr};
    QLabel* m_text{nullptr};
    QPushButton* m_set{nullptr};
};

} // namespace velmora
