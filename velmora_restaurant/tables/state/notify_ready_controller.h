#pragma once

#include "velmora_restaurant/kitchen/domain/kitchen_settings.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace velmora {

class KitchenSettingsApi;

// Whether waiters are alerted when an order is ready: one field of the counter settings, loaded once
// and switched here. A switch reads the settings again just before saving and changes only that
// field, so what was changed elsewhere since the first load (the kitchen settings page, another
// device) is never written back with old values. A refused save puts the switch back.
class NotifyReadyController : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(NotifyReadyController)

public:
    // `api` must outlive the controller.
    NotifyReadyController(KitchenSettingsApi& api, QString restaurantId, QObject* parent = nullptr);

    // None until loaded, and for good when the load failed.
    const std::optional<KitchenSettings>& settings() const { return m_settings; }
    bool saving() const { return m_saving; }
    // The last save failed; cleared by the next switch.
    bool saveFailed() const { return m_saveFailed; }

    // Loads the settings, once.
    void load();
    // Shows the new value at once and saves it; nothing before the settings are loaded or while a
    // save runs.
    void setNotify(bool on);

signals:
    void changed();

private:
    QCoro::Task<> doLoad();
    QCoro::Task<> doSave(bool on, KitchenSettings previous);

    KitchenSettingsApi& m_api;
    QString m_restaurantId;
    std::optional<KitchenSettings> m_settings;
    bool m_loadStarted{false};
    bool m_saving{false};
    bool m_saveFailed{false};
};

} // namespace velmora
