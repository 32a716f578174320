/*
 * Holds the form state of the settings page and runs its three flows as tasks: loading the
 * category catalogue, changing a picture, and saving the service settings. Pictures go straight to
 * the images API and then ask the shop controller for a refresh, while a save hands the shop
 * controller both the starting and the edited values. Each flow keeps its own flag and reports
 * through changed(), and each task checks that the controller still exists after it has waited.
 */
#include "velmora_restaurant/shop/state/restaurant_settings_controller.h"

#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_foundation/core/images/images_api.h"
#include "velmora_foundation/core/platform/file_picker_io.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_restaurant/shop/data/shop_api.h"
#include "velmora_restaurant/shop/domain/shop_log_tag.h"
#include "velmora_restaurant/shop/state/shop_controller.h"

#include <QDebug>

namespace velmora {

namespace {
}

// Members are initialised in the order of their declaration, so m_initial must stay declared
// before m_selected, which copies its categories from it.
RestaurantSettingsController::RestaurantSettingsController(ShopController& shop, ShopApi& api, QString restaurantId,
                                                           QObject* parent)
    : QObject{parent}, m_shop{&shop}, m_api{api}, m_restaurantId{std::move(restaurantId)},
      m_initial{ServiceSettings::of(shop.state())}, m_selected{m_initial.categories}
{
    // The pictures follow the shop state; the form does not.
    connect(&shop, &ShopController::changed, this, &RestaurantSettingsController::changed);
}

ShopController* RestaurantSettingsController::shop() const
{
    return m_shop.data();
}

void RestaurantSettingsController::loadCatalogue()
{
    if (m_catalogueAsked)
        return;
    // Never reset, so a catalogue that failed to load is not asked for again by this controller.
    m_catalogueAsked = true;
    launchTask(doLoadCatalogue(), kShopLogTag, this);
}

QCoro::Task<> RestaurantSettingsController::doLoadCatalogue()
{
    const QPointer<RestaurantSettingsController> self(this);
    std::optional<QList<RestaurantCategory>> catalogue;
    try {
        auto loading = m_api.categories();
        catalogue = co_await std::move(loading);
    } catch (const std::exception& e) {
        qDebug().noquote() << kShopLogTag << QStringLiteral("categories: ") + QString::fromUtf8(e.what());
    }
    if (!self)
        co_return;
    // The test is on the optional, not on the list: an empty catalogue still counts as loaded.
    m_catalogueState = catalogue ? Catalogue::loaded : Catalogue::failed;
    if (catalogue)
        m_catalogue = std::move(*catalogue);
    emit changed();
}

void RestaurantSettingsController::toggleCategory(const QString& id)
{
    // Removal is tested first, so it works at the limit too. With 5 chosen another id is ignored
    // without a signal; with 6 held from the platform, two must go before a new one fits.
    if (m_selected.contains(id))
        m_selected.removeAll(id);
    else if (m_selected.size() < maxCategories)
        m_selected.append(id);
    else
        return;
    emit changed();
}

bool RestaurantSettingsController::uploadsAllowed() const
{
    return !m_restaurantId.isEmpty() && canPickImages();
}

void RestaurantSettingsController::uploadPicture(Picture picture)
{
    if (!slot(picture).busy && uploadsAllowed())
        launchTask(doPicture(picture, true), kShopLogTag, this);
}

void RestaurantSettingsController::removePicture(Picture picture)
{
    // Removing needs no file, so unlike an upload it does not ask for canPickImages().
    if (!slot(picture).busy && !m_restaurantId.isEmpty())
        launchTask(doPicture(picture, false), kShopLogTag, this);
}

// One path serves both actions: a removal skips the picking and the upload, leaves the image id
// empty and assigns that empty id to the logo or cover.
QCoro::Task<> RestaurantSettingsController::doPicture(Picture picture, bool upload)
{
    const QPointer<RestaurantSettingsController> self(this);
    std::optional<PickedImage> picked;
    if (upload) {
        auto picking = pickImage();
        UploadImageChoice choice = co_await std::move(picking);
        if (!self)
            co_return;
        // A file the platform would refuse is neither read nor sent: the card says why at once.
        if (choice.refusal != ImageError::none) {
            slot(picture) = PictureSlot{false, choice.refusal};
            emit changed();
            co_return;
        }
        // Neither a refusal nor an image: there is nothing to send, and the slot keeps what it
        // showed.
        if (!choice.image)
            co_return;
        picked = std::move(choice.image);
    }
    // Taken before the next wait, because the controller may be gone after it; the sending below
    // works on locals only.
    const QString restaurantId = m_restaurantId;
    ImagesApi& images = m_api.images();
    const bool logo = picture == Picture::logo;
    slot(picture) = PictureSlot{true, ImageError::none};
    emit changed();

    ImageError error = ImageError::none;
    try {
        std::optional<QString> imageId;
        if (picked) {
            auto uploading = images.upload(restaurantId, picked->bytes, picked->name,
                                           QString::fromLatin1(logo ? ImagesApi::kindLogo : ImagesApi::kindCover));
            // The upload only yields an id; the picture changes with the assignment below, which a
            // failed upload skips.
            imageId = (co_await std::move(uploading)).id;
        }
        auto assigning = logo ? images.setLogo(restaurantId, imageId) : images.setCover(restaurantId, imageId);
        co_await std::move(assigning);
    } catch (const ApiException& e) {
        error = mapImageError(e);
    } catch (const std::exception& e) {
        qDebug().noquote() << kShopLogTag << QStringLiteral("picture: ") + QString::fromUtf8(e.what());
        error = ImageError::generic;
    }
    // The slot stays busy through the refresh, so the picture is not released before the shop
    // state had its chance to follow. m_shop is a member, so self must be tested first.
    if (self && error == ImageError::none && m_shop) {
        // The shop state then carries the new picture (or it comes with the poll already running).
        auto refreshing = m_shop->refresh();
        co_await std::move(refreshing);
    }
    // Tested again, since the controller may also have gone during the refresh.
    if (!self)
        co_return;
    slot(picture) = PictureSlot{false, error};
    emit changed();
}

void RestaurantSettingsController::save(const QString& prepText, const QString& deliveryText,
                                        const QString& minimumText)
{
    if (m_saving)
        return;
    const std::optional<ServiceSettings> edited =
        ServiceSettings::fromForm(prepText, deliveryText, minimumText, m_selected);
    // Invalid input ends here without touching m_saving, so the form can be corrected and saved
    // again.
    if (!edited) {
        m_invalid = true;
        emit changed();
        return;
    }
    m_invalid = false;
    m_saving = true;
    emit changed();
    launchTask(doSave(*edited), kShopLogTag, this);
}

QCoro::Task<> RestaurantSettingsController::doSave(ServiceSettings edited)
{
    const QPointer<RestaurantSettingsController> self(this);
    bool saved = false;
    // m_initial goes along as the baseline that tells edits from untouched values. If the shop
    // controller is gone, saved stays false and the page still hears saveFinished(false).
    if (m_shop) {
        auto saving = m_shop->saveSettingsChanges(m_initial, edited);
        saved = co_await std::move(saving);
    }
    if (!self)
        co_return;
    // Cleared before the signals, so a listener of saveFinished() can start the next save
    // directly.
    m_saving = false;
    emit changed();
    emit saveFinished(saved);
}

} // namespace velmora
