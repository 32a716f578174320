#pragma once

#include "velmora_restaurant/kitchen/domain/kitchen_settings_form.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace velmora {

class KitchenController;
class KitchenSettingsApi;

// The counter and kitchen settings page's form and its exchanges: read when the page opens, then
// saved as the settings, then the numbering, after which the kitchen display fetches its tickets
// with the new mode and times. Before writing, the settings are read again and only what the user
// changed on the page is put onto them: the settings call writes the whole object, and a value
// changed meanwhile on another page or another machine must survive. The menu items' stations go
// through the kitchen display's controller, which holds them. Those who may not edit read
// everything and change nothing.
class KitchenSettingsController : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(KitchenSettingsController)

public:
    using Field = KitchenSettingsForm::Field;

    // What the last save ran into.
    enum class Error { none, invalid, forbidden, planLocked, network };
    Q_ENUM(Error)

    // `api` must outlive the controller. `mayEdit`: the user is owner or manager.
    KitchenSettingsController(KitchenSettingsApi& api, QString restaurantId, KitchenController& kitchen, bool mayEdit,
                              QObject* parent = nullptr);

    bool mayEdit() const { return m_mayEdit; }
    bool loading() const { return m_loading; }
    // The read failed: the page shows why instead of the fields.
    bool loadFailed() const { return m_loadFailed; }
    bool saving() const { return m_saving; }
    Error error() const { return m_error; }
    // None until the settings are read.
    const std::optional<KitchenSettingsForm>& form() const { return m_form; }

    // Forgets any earlier form and reads the settings afresh (the page opening); the station
    // items load alongside.
    void open();

    // What the user types and chooses; nothing without a form or for those who may not edit.
    // Typed texts change nothing shown; the choices notify.
    void setText(Field field, const QString& text);
    void setFooter(const QString& text);
    void setKitchenMode(const QString& mode);
    void setNumberingContinuous(bool continuous);
    void setShowLogo(bool show);
    void setGroupSimilarItems(bool group);

    // Writes the changes: nothing while a save runs, before the form is read, or for those who may
    // not edit.
    void save();

    // Moves a menu item to a kitchen station; `stationRefused` when that fails. Nothing for those
    // who may not edit, or when the item is at that station already.
    void assignStation(const QString& itemId, const QString& station);

Q_SIGNALS:
    void changed();
    // The settings were read and the form filled, or a save changed the texts of untouched fields:
    // the page puts the form's texts in its fields.
    void formFilled();
    // The settings and the numbering were written: the kitchen display takes them from here.
    void saved();
    void stationRefused();

private:
    QCoro::Task<> doLoad(quint64 generation);
    QCoro::Task<> doSave(quint64 generation, KitchenSettingsForm form);
    QCoro::Task<> doAssign(QString itemId, QString station);
    template <class Change> void edit(Change change, bool notify);

    KitchenSettingsApi& m_api;
    QString m_restaurantId;
    // The home's; it may go first.
    QPointer<KitchenController> m_kitchen;
    bool m_mayEdit;
    std::optional<KitchenSettingsForm> m_form;
    bool m_loading{false};
    bool m_loadFailed{false};
    bool m_saving{false};
    Error m_error{Error::none};
    // Each opening starts a generation; answers for an earlier one are dropped.
    quint64 m_generation{0};
};

} // namespace velmora
