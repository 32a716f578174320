#pragma once

#include "velmora_foundation/ui/titled_page.h"
#include "velmora_restaurant/kitchen/state/kitchen_settings_controller.h"

#include <QList>
#include <QString>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace velmora {

class KitchenController;
class KitchenSettingsStations;
class LocaleController;
class PosPrintPrefs;
class ProgressSpinner;

// The restaurant's counter and kitchen settings: the kitchen mode, order numbering, copies, the
// receipt's footer and logo, this computer's automatic printing switches, the cashier's discount
// limits, the kitchen's capacity and times, the cap on online orders and grouping. Everybody who
// reaches it reads the settings and flips the local switches; only owners and managers change the
// restaurant's settings. Its controller reads the settings when the page opens; the stations of the
// menu items come from the kitchen display's controller.
class KitchenSettingsPage : public TitledPage
{
    Q_OBJECT
    Q_DISABLE_COPY(KitchenSettingsPage)

public:
    static constexpr const char* managerOnlyKey = "set-manager-only";
    static constexpr const char* kdsKey = "km-kds";
    static constexpr const char* printOnlyKey = "km-print";
    static constexpr const char* notifyMovedKey = "set-notify-moved";
    static constexpr const char* dailyKey = "num-daily";
    static constexpr const char* continuousKey = "num-cont";
    static constexpr const char* footerKey = "set-footer";
    static constexpr const char* logoKey = "set-logo";
    static constexpr const char* autoNoteKey = "km-auto-note";
    static constexpr const char* autoKitchenKey = "pref-auto-kitchen";
    static constexpr const char* autoReceiptKey = "pref-auto-receipt";
    static constexpr const char* groupKey = "set-group";
    static constexpr const char* errorKey = "set-error";
    static constexpr const char* saveKey = "set-save";
    static constexpr const char* loadErrorKey = "set-load-error";
    // The key of a number field: "set-" and the field's short name.
    static QString fieldKey(KitchenSettingsForm::Field field);

    // The page keeps `controller`. `prefs` and `locale` must outlive the page, and `kitchen` (the
    // controller's) should.
    KitchenSettingsPage(std::unique_ptr<KitchenSettingsController> controller, KitchenController& kitchen,
                        PosPrintPrefs& prefs, LocaleController& locale, QWidget* parent = nullptr);

    KitchenSettingsController& controller() const { return *m_controller; }

private:
    // A radio choice with its explanation under it.
    struct Choice
    {
        QRadioButton* radio{nullptr};
        QLabel* hint{nullptr};
    };
    // A switch with the line under it.
    struct Switch
    {
        QWidget* row{nullptr};
        QCheckBox* box{nullptr};
        QLabel* subtitle{nullptr};
    };
    struct NumberField
    {
        KitchenSettingsForm::Field field;
        QLabel* label{nullptr};
        QLineEdit* edit{nullptr};
    };

    QLabel* sectionTitle(QVBoxLayout* column);
    Choice choice(QVBoxLayout* column, const char* key);
    void exclusive(const Choice& first, const Choice& second);
    Switch makeSwitch(QVBoxLayout* column, const char* key);
    void numberField(QVBoxLayout* column, KitchenSettingsForm::Field field);
    void fillFields();
    void rebuild();
    void styleChoice(const Choice& choice, const QString& title, const QString& hint, bool chosen);
    void styleSwitch(const Switch& item, const QString& title, const QString& subtitle, bool on, bool enabled);
    QString errorText() const;

    PosPrintPrefs& m_prefs;
    LocaleController& m_locale;
    KitchenSettingsController* m_controller{nullptr};

    ProgressSpinner* m_spinner{nullptr};
    QLabel* m_loadError{nullptr};
    QWidget* m_form{nullptr};
    QLabel* m_managerOnly{nullptr};
    QLabel* m_modeTitle{nullptr};
    Choice m_kds;
    Choice m_printOnly;
    QLabel* m_notifyMoved{nullptr};
    QLabel* m_numberingTitle{nullptr};
    Choice m_daily;
    Choice m_continuous;
    QLabel* m_copiesTitle{nullptr};
    QList<NumberField> m_fields;
    QLabel* m_footerLabel{nullptr};
    QLineEdit* m_footer{nullptr};
    Switch m_logo;
    QWidget* m_autoNote{nullptr};
    QLabel* m_autoNoteIcon{nullptr};
    QLabel* m_autoNoteText{nullptr};
    Switch m_autoKitchen;
    Switch m_autoReceipt;
    Switch m_group;
    QLabel* m_error{nullptr};
    QPushButton* m_save{nullptr};
    KitchenSettingsStations* m_stations{nullptr};
};

} // namespace velmora
