#pragma once

#include "velmora_restaurant/shop/domain/delivery_settings.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace velmora {

class ShopApi;

// The delivery settings page's form and its exchanges: read once when the page opens (and on
// Retry), checked locally, then written whole. The page shows the form and the one problem held
// here; it writes what the user types into the form's texts.
class DeliverySettingsController : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(DeliverySettingsController)

public:
    // The one problem the page shows at a time.
    enum class Problem { none, load, save, location, pricing, amount, maxDistance };
    Q_ENUM(Problem)

    // What the page edits. Amounts are typed in dinars.
    struct Form
    {
        DeliveryMode mode{DeliveryMode::none};
        HandoverMode handover{HandoverMode::receiptCode};
        std::optional<OwnPricingType> pricingType;
        QString fee;
        QString base;
        QString perKm;
        QString maxKm;
    };

    // `api` must outlive the controller.
    DeliverySettingsController(ShopApi& api, QString restaurantId, QObject* parent = nullptr);

    bool loading() const { return m_loading; }
    bool saving() const { return m_saving; }
    Problem problem() const { return m_problem; }
    const Form& form() const { return m_form; }

    // Reads the settings into the form; a failure leaves the form as it is with the `load` problem.
    void load();
    // Choosing a mode or a pricing type clears the problem; choosing the handover does not.
    void setMode(DeliveryMode mode);
    void setPricingType(OwnPricingType type);
    void setHandover(HandoverMode handover);
    // The typed texts; they change nothing shown.
    void setFee(const QString& text) { m_form.fee = text; }
    void setBase(const QString& text) { m_form.base = text; }
    void setPerKm(const QString& text) { m_form.perKm = text; }
    void setMaxKm(const QString& text) { m_form.maxKm = text; }
    // The restaurant's location was set: a refusal for the lack of one no longer holds.
    void locationSet();

    // Checks the form and writes it; `saved` on success. A check that fails sets its problem and
    // sends nothing.
    void save();

Q_SIGNALS:
    void changed();
    // A read filled the form: the page puts its texts in its fields.
    void formLoaded();
    void saved();

private:
    QCoro::Task<> doLoad(quint64 generation);
    QCoro::Task<> doSave(DeliverySettings settings);
    // The pricing the form gives for the `own` mode, or the problem that stops the save.
    std::optional<OwnPricing> pricing(Problem& problem) const;
    // An amount field: untouched, the amount read; else the typed dinars.
    std::optional<qint64> amount(const QString& text, qint64 loadedMinor) const;
    void setProblem(Problem problem);

    ShopApi& m_api;
    QString m_restaurantId;
    Form m_form;
    // The pricing as read, against which untouched amount fields are recognised.
    std::optional<OwnPricing> m_loadedPricing;
    bool m_loading{true};
    bool m_saving{false};
    Problem m_problem{Problem::none};
    quint64 m_generation{0};
};

} // namespace velmora
