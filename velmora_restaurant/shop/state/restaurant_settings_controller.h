#pragma once

#include "velmora_foundation/core/images/image_error.h"
#include "velmora_restaurant/shop/domain/restaurant_category.h"
#include "velmora_restaurant/shop/domain/service_settings.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <array>
#include <optional>

namespace velmora {

class ShopApi;
class ShopController;

// What the restaurant settings page loads and sends: the category catalogue, the chosen
// categories, the logo and the cover, and the save of the times, minimum and categories through
// the shop controller. The values the page starts from are taken from the shop state once, when
// the controller is made; later polls change only the pictures.
class RestaurantSettingsController : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(RestaurantSettingsController)

public:
    // The most categories a restaurant chooses here (more held by the platform stay).
    static constexpr int maxCategories = 5;

    enum class Catalogue { loading, loaded, failed };
    enum class Picture { logo, cover };

    // `shop` and `api` must outlive the controller. An empty restaurant id allows no picture action.
    RestaurantSettingsController(ShopController& shop, ShopApi& api, QString restaurantId, QObject* parent = nullptr);

    // The shop controller, or null once it is gone.
    ShopController* shop() const;
    const QString& restaurantId() const { return m_restaurantId; }
    // The values the page shows first.
    const ServiceSettings& initial() const { return m_initial; }

    // The catalogue of categories, loaded once by loadCatalogue().
    Catalogue catalogueState() const { return m_catalogueState; }
    const QList<RestaurantCategory>& catalogue() const { return m_catalogue; }
    void loadCatalogue();

    // The chosen category ids, in the order they were chosen.
    const QStringList& selected() const { return m_selected; }
    bool isSelected(const QString& id) const { return m_selected.contains(id); }
    // Adds the id while fewer than maxCategories are chosen, removes a chosen one.
    void toggleCategory(const QString& id);

    // Uploads need a restaurant and a way to pick a file (none in a test run without a test answer).
    bool uploadsAllowed() const;
    bool pictureBusy(Picture picture) const { return slot(picture).busy; }
    ImageError pictureError(Picture picture) const { return slot(picture).error; }
    // Asks for a file, uploads it and makes it the picture, then refreshes the shop state.
    void uploadPicture(Picture picture);
    // Takes the picture away, then refreshes the shop state.
    void removePicture(Picture picture);

    // The last save was refused for invalid values; cleared when a valid save starts.
    bool invalid() const { return m_invalid; }
    bool saving() const { return m_saving; }
    // Reads the fields (see ServiceSettings::fromForm) and saves what changed; saveFinished tells
    // the outcome. Nothing is sent for invalid values or while a save runs.
    void save(const QString& prepText, const QString& deliveryText, const QString& minimumText);

Q_SIGNALS:
    void changed();
    void saveFinished(bool saved);

private:
    struct PictureSlot
    {
        bool busy{false};
        ImageError error{ImageError::none};
    };

    const PictureSlot& slot(Picture picture) const { return m_pictures[static_cast<int>(picture)]; }
    PictureSlot& slot(Picture picture) { return m_pictures[static_cast<int>(picture)]; }

    QCoro::Task<> doLoadCatalogue();
    QCoro::Task<> doPicture(Picture picture, bool upload);
    QCoro::Task<> doSave(ServiceSettings edited);

    QPointer<ShopController> m_shop;
    ShopApi& m_api;
    QString m_restaurantId;
    ServiceSettings m_initial;
    QStringList m_selected;
    Catalogue m_catalogueState{Catalogue::loading};
    QList<RestaurantCategory> m_catalogue;
    bool m_catalogueAsked{false};
    std::array<PictureSlot, 2> m_pictures;
    bool m_invalid{false};
    bool m_saving{false};
};

} // namespace velmora
