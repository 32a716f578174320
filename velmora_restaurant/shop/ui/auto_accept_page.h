#pragma once

#include "velmora_foundation/ui/titled_page.h"
#include "velmora_restaurant/shop/domain/auto_accept.h"
#include "velmora_restaurant/shop/domain/auto_accept_form.h"

#include <QList>
#include <QPointer>

#include <qcoro/qcorotask.h>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace velmora {

class AutoAcceptField;
class LocaleController;
class ShopController;

// "Auto-accept": the rules by which the platform accepts orders without a tap, taken from the shop
// state once when the page is built (the default rules without one) and saved as a whole. The
// fields and type chips are usable only while the switch is on; Save checks every value either
// way. A save keeps the rules changed on the platform meanwhile that the user left alone.
class AutoAcceptPage : public TitledPage
{
    Q_OBJECT
    Q_DISABLE_COPY(AutoAcceptPage)

public:
    static constexpr const char* pageKey = "auto-accept-page";
    static constexpr const char* enableKey = "auto-enable";
    static constexpr const char* maxOrderKey = "auto-max-order";
    static constexpr const char* maxActiveKey = "auto-max-active";
    static constexpr const char* prepKey = "auto-prep";
    static constexpr const char* typeKeyPrefix = "auto-type-";
    static constexpr const char* invalidKey = "auto-invalid";
    static constexpr const char* saveKey = "auto-save";

    // `shop` and `locale` must outlive the page.
    AutoAcceptPage(ShopController& shop, LocaleController& locale, QWidget* parent = nullptr);

    // The form as the user has it now.
    AutoAcceptForm form() const;

private:
    QString language() const;
    void rebuild();
    void toggleType(const QString& code);
    void save();
    static QCoro::Task<> runSave(QPointer<AutoAcceptPage> self, AutoAccept drawn, AutoAccept edited);

    QPointer<ShopController> m_shop;
    LocaleController& m_locale;
    AutoAccept m_drawn;
    QStringList m_types;
    bool m_saving{false};
    bool m_invalid{false};

    QLabel* m_note{nullptr};
    QCheckBox* m_enable{nullptr};
    AutoAcceptField* m_maxOrder{nullptr};
    AutoAcceptField* m_maxActive{nullptr};
    AutoAcceptField* m_prep{nullptr};
    QLabel* m_typesLabel{nullptr};
    QList<QPushButton*> m_typeChips;
    QLabel* m_invalidText{nullptr};
    QPushButton* m_save{nullptr};
};

} // namespace velmora
