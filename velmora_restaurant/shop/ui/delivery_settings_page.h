#pragma once

#include "velmora_foundation/ui/titled_page.h"
#include "velmora_restaurant/shop/domain/delivery_settings.h"
#include "velmora_restaurant/shop/state/delivery_settings_controllers.h"

#include <QList>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace velmora {

class LocaleController;
class ProgressSpinner;
class VmCard;

// Who delivers the restaurant's orders, what its own drivers charge, how far it delivers and how
// an order is handed to a driver. The restaurant's location card stands at the top: delivery
// cannot be switched on without a location. Read once when the page opens; a successful save
// closes the page.
class DeliverySettingsPage : public TitledPage
{
    Q_OBJECT
    Q_DISABLE_COPY(DeliverySettingsPage)

public:
    static constexpr const char* modeKeyPrefix = "dlv-mode-";
    static constexpr const char* handoverKeyPrefix = "dlv-handover-";
    static constexpr const char* pricingKeyPrefix = "dlv-pricing-";
    static constexpr const char* feeKey = "dlv-fee";
    static constexpr const char* baseKey = "dlv-base";
    static constexpr const char* perKmKey = "dlv-perkm";
    static constexpr const char* maxKmKey = "dlv-max-km";
    static constexpr const char* problemKey = "dlv-problem";
    static constexpr const char* retryKey = "dlv-retry";
    static constexpr const char* saveKey = "dlv-save";

    // The page keeps `controllers`; `locale` must outlive the page.
    DeliverySettingsPage(DeliverySettingsControllers controllers, LocaleController& locale, QWidget* parent = nullptr);

    DeliverySettingsController& controller() const { return *m_controller; }

protected:
    // A click anywhere on a choice's card chooses it.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A radio choice in a card: a bold title over its explanation.
    struct Tile
    {
        VmCard* card{nullptr};
        QRadioButton* radio{nullptr};
        QLabel* note{nullptr};
    };

    Tile tile(QVBoxLayout* column, const QString& key);
    QLineEdit* amountField(QVBoxLayout* column, const char* key, QLabel*& label);
    void fillFields();
    void rebuild();
    void rebuildTile(const Tile& tile, const QString& title, const QString& note, bool chosen);
    QString problemText() const;

    LocaleController& m_locale;
    DeliverySettingsController* m_controller{nullptr};

    ProgressSpinner* m_spinner{nullptr};
    QWidget* m_form{nullptr};
    QLabel* m_intro{nullptr};
    QList<Tile> m_modes;
    QWidget* m_pricing{nullptr};
    QLabel* m_pricingTitle{nullptr};
    QList<QPushButton*> m_pricingChips;
    QWidget* m_feeBlock{nullptr};
    QLabel* m_feeLabel{nullptr};
    QLineEdit* m_fee{nullptr};
    QWidget* m_distanceBlock{nullptr};
    QLabel* m_baseLabel{nullptr};
    QLineEdit* m_base{nullptr};
    QLabel* m_perKmLabel{nullptr};
    QLineEdit* m_perKm{nullptr};
    QWidget* m_distance{nullptr};
    QLabel* m_maxTitle{nullptr};
    QLabel* m_maxNote{nullptr};
    QLabel* m_maxLabel{nullptr};
    QLineEdit* m_maxKm{nullptr};
    QWidget* m_handover{nullptr};
    QLabel* m_handoverTitle{nullptr};
    QList<Tile> m_handovers;
    QLabel* m_problem{nullptr};
    QPushButton* m_retry{nullptr};
    QPushButton* m_save{nullptr};
};

} // namespace velmora
