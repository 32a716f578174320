#pragma once

#include "velmora_map/domain/geo_place.h"
#include "velmora_plans/domain/offer_catalog.h"
#include "velmora_plans/l10n/offer_strings.h"
#include "velmora_plans/ui/plan_palette.h"

#include <QString>
#include <QWidget>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace velmora {

class BidiText;
class BusyButton;

// The registration form of the onboarding gate: heading, the chosen offer, the restaurant's name
// ("reg-name"), its wilaya ("reg-wilaya"), its place on the map ("reg-location"), the form's message
// ("reg-error") and "Send registration" ("reg-submit"). It keeps what is typed across updates; the
// gate owns every other value and hands it in with show().
class OnboardingForm : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(OnboardingForm)

public:
    static constexpr const char* nameKey = "reg-name";
    static constexpr const char* wilayaKey = "reg-wilaya";
    static constexpr const char* locationKey = "reg-location";
    static constexpr const char* locationTextKey = "reg-location-text";
    static constexpr const char* locationOutsideKey = "reg-location-outside";
    static constexpr const char* errorKey = "reg-error";
    static constexpr const char* submitKey = "reg-submit";
    static constexpr int nameMaxLength = 120;


    // What the form shows besides what the user types.
    struct View
    {
        QString languageCode;
        PlanPalette palette;
        QColor errorColor;
        std::optional<OfferTerm> chosenOffer; // the chosen offer when the catalog has it
        std::optional<QString> wilayaCode;
        std::optional<GeoPlace> pickedPlace;
        // The picked place seems to lie outside the chosen wilaya.
        bool placeOutsideWilaya{false};
        std::optional<QString> formError;
        bool registering{false};

        friend bool operator==(const View&, const View&) = default;
    };

    explicit OnboardingForm(QWidget* parent = nullptr);

    void show(const View& view);

    QString name() const;
    void clearName();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void submitRequested();
    void pickPlaceRequested();
    void changeOfferRequested();
    void wilayaChosen(const QString& code);

private:
    void fillWilayas(const QString& languageCode);
    void placeWilayaArrow();

    std::optional<View> m_shown;
    QLabel* m_heading{nullptr};
    QLabel* m_intro{nullptr};
    QVBoxLayout* m_chosenSlot{nullptr};
    QWidget* m_chosenBar{nullptr};
    QLabel* m_nameLabel{nullptr};
    QLineEdit* m_name{nullptr};
    QLabel* m_wilayaLabel{nullptr};
    QComboBox* m_wilaya{nullptr};
    QLabel* m_wilayaArrow{nullptr};
    QLabel* m_locationTitle{nullptr};
    QLabel* m_locationHelp{nullptr};
    QLabel* m_locationText{nullptr};
    QLabel* m_locationOutside{nullptr};
    QPushButton* m_location{nullptr};
    QLabel* m_error{nullptr};
    BusyButton* m_submit{nullptr};
    QString m_wilayaLanguage;
};

} // namespace velmora
