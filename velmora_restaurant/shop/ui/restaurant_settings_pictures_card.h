#pragma once

#include "velmora_restaurant/shop/state/restaurant_settings_controller.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace velmora {

class LocaleController;
class NetImage;
class ProgressSpinner;

// The restaurant's logo and cover on its settings page: each picture as the shop state names it
// (a placeholder without one), its upload and remove buttons, a spinner while its action runs and
// its own error under it. Follows every change of the shop state.
class RestaurantSettingsPicturesCard : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(RestaurantSettingsPicturesCard)

public:
    static constexpr const char* logoImageKey = "logo-image";
    static constexpr const char* logoUploadKey = "logo-upload";
    static constexpr const char* logoRemoveKey = "logo-remove";
    static constexpr const char* logoErrorKey = "logo-error";
    static constexpr const char* coverImageKey = "cover-image";
    static constexpr const char* coverUploadKey = "cover-upload";
    static constexpr const char* coverRemoveKey = "cover-remove";
    static constexpr const char* coverErrorKey = "cover-error";

    // `controller` and `locale` must outlive the card.
    RestaurantSettingsPicturesCard(RestaurantSettingsController& controller, LocaleController& locale,
                                   QWidget* parent = nullptr);

    void rebuild();

private:
    using Picture = RestaurantSettingsController::Picture;

    // The widgets of one picture.
    struct Block
    {
        Picture picture;
        QLabel* heading{nullptr};
        QLabel* note{nullptr};
        QStackedWidget* preview{nullptr};
        NetImage* image{nullptr};
        QPushButton* upload{nullptr};
        ProgressSpinner* spinner{nullptr};
        QPushButton* remove{nullptr};
        QLabel* error{nullptr};
    };

    void build(Block& block, QVBoxLayout* column, QWidget* placeholder, const char* imageKey, const char* uploadKey,
               const char* removeKey, const char* errorKey, qreal width);
    void rebuildBlock(Block& block, const std::optional<QString>& url);

    RestaurantSettingsController& m_controller;
    LocaleController& m_locale;
    Block m_logo{Picture::logo};
    Block m_cover{Picture::cover};
    QLabel* m_coverIcon{nullptr};
};

} // namespace velmora
