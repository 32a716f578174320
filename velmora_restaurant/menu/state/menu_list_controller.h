#pragma once

#include "velmora_foundation/core/images/image_error.h"
#include "velmora_foundation/core/platform/file_picker_io.h"
#include "velmora_restaurant/menu/domain/item_type.h"
#include "velmora_restaurant/menu/domain/menu_error.h"
#include "velmora_restaurant/menu/domain/menu_item.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace velmora {

class Clock;
class ItemEditController;
class MenuApi;

// The manageable menu of one restaurant for the screens: the items in the platform's order, the
// item-type catalogue, the loading flag, the error of the last action, and the state of photo
// uploads, reordering and the per-item switches. Every change replaces a list with a new one and
// notifies. No operation throws: failures are recorded in error() or imageError().
//
// Answers never undo newer ones: a load that began before a switch, save or reorder was answered
// keeps what that change brought (an item created meanwhile stays); a refused reorder puts back the
// earlier order with the items as they are now.
class MenuListController : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(MenuListController)

public:
    using ImagePicker = std::function<QCoro::Task<UploadImageChoice>()>;

    // The sold-out ends the platform knows.
    static inline const QString untilToday = QStringLiteral("TODAY");
    static inline const QString untilManual = QStringLiteral("MANUAL");

    // `api` must outlive the controller. Nothing is sent before load().
    MenuListController(MenuApi& api, QString restaurantId, QObject* parent = nullptr);
    ~MenuListController() override;

    const QString& restaurantId() const { return m_restaurantId; }
    // The editor of the item `itemId` (none: a new item), saving through this controller; `clock`
    // must outlive it.
    std::unique_ptr<ItemEditController> itemEditor(std::optional<QString> itemId, const Clock& clock);
    // The item editor asks it for a photo; the platform's picker unless replaced.
    const ImagePicker& pickImage() const { return m_pickImage; }
    void setPickImage(ImagePicker picker) { m_pickImage = std::move(picker); }

    const QList<MenuItem>& items() const { return m_items; }
    const QList<ItemType>& itemTypes() const { return m_itemTypes; }
    // True until the first load has ended.
    bool loading() const { return m_loading; }
    MenuError error() const { return m_error; }
    // The server's message of a save refused with status 400.
    const std::optional<QString>& errorMessage() const { return m_errorMessage; }
    ImageError imageError() const { return m_imageError; }
    bool uploading() const { return m_uploading; }
    // Items whose active or sold-out switch is in flight.
    const QSet<QString>& busyIds() const { return m_busyIds; }
    bool reordering() const { return m_reordering; }
    bool disposed() const { return m_disposed; }

    // Reads the whole menu. A failure keeps the old items (403 forbidden, no answer network,
    // anything else load). Clears loading in every case.
    QCoro::Task<> load();
    // Reads the catalogue, only while it is empty; a failure leaves it empty and records nothing.
    QCoro::Task<> loadItemTypes();
    // Creates (no id) or updates an item; none on success, else the error recorded.
    QCoro::Task<std::optional<MenuError>> save(std::optional<QString> itemId, QJsonObject body);
    std::optional<MenuItem> find(const QString& id) const;
    // Moves an item `delta` places within its category, shown at once and sent as the whole order;
    // false without a request when the move leaves the category or a reorder runs, and false with
    // the old order back when the platform refuses it.
    QCoro::Task<bool> move(MenuItem item, int delta);
    // False at once while a switch of the same item is in flight.
    QCoro::Task<bool> setActive(MenuItem item, bool active);
    QCoro::Task<bool> setSoldOut(MenuItem item, bool soldOut, QString until = untilManual);
    // Uploads one photo for the item editor; its address, or none with imageError() set.
    QCoro::Task<std::optional<QString>> uploadItemImage(PickedImage image);
    // Clears the error and its message without notifying.
    void forgetError();
    // Nothing notifies from then on.
    void dispose();

signals:
    void changed();
    // The platform took a change of an item made here (saved, switched on or off, sold out or back):
    // other views of the menu, such as the counter's, load it again.
    void itemChanged();

private:
    using Switch = std::function<QCoro::Task<MenuItem>()>;

    void notify();
    QCoro::Task<bool> runSwitch(QString itemId, Switch call);
    // The answer replaces the item with its id, or is appended; remembered as newer than any load
    // running now.
    void store(const MenuItem& item);

    MenuApi& m_api;
    QString m_restaurantId;
    ImagePicker m_pickImage;
    QList<MenuItem> m_items;
    QList<ItemType> m_itemTypes;
    bool m_loading{true};
    MenuError m_error{MenuError::none};
    std::optional<QString> m_errorMessage;
    ImageError m_imageError{ImageError::none};
    bool m_uploading{false};
    QSet<QString> m_busyIds;
    bool m_reordering{false};
    bool m_disposed{false};

    // Counts the changes the platform confirmed; a load answer that began at an earlier count keeps
    // the items (and the order) changed since.
    quint64 m_changeCount{0};
    QHash<QString, quint64> m_itemChangedAt;
    quint64 m_orderChangedAt{0};
    // The latest load started, the load whose menu is shown and the load whose outcome is the
    // error: an answer older than either leaves that part alone.
    quint64 m_loadGeneration{0};
    quint64 m_itemsGeneration{0};
    quint64 m_outcomeGeneration{0};
};

// The text of the controller's error in `language`, empty for none; a refused save ends with the
// server's message.
QString menuErrorText(QStringView language, const MenuListController& menu);

} // namespace velmora
