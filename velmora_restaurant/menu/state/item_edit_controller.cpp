#include "velmora_restaurant/menu/state/item_edit_controller.h"

#include "velmora_foundation/core/json/json_read_error.h"
#include "velmora_foundation/core/platform/is_windows_app.h"
#include "velmora_foundation/core/tasks/clock.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_restaurant/menu/domain/menu_log_tag.h"
#include "velmora_restaurant/menu/state/menu_list_controller.h"

#include <QDebug>
#include <QPointer>

namespace velmora {

namespace {

using PickerFunction = QCoro::Task<UploadImageChoice> (*)();

} // namespace

ItemEditController::ItemEditController(MenuListController& menu, std::optional<QString> itemId, const Clock& clock,
                                       QObject* parent)
    : QObject(parent), m_menu(menu), m_itemId(std::move(itemId)), m_clock(clock)
{
    if (m_itemId)
        m_base = m_menu.find(*m_itemId);
    if (m_base) {
        try {
            m_draft = ItemDraft::fromItem(*m_base, m_clock.now());
        } catch (const JsonReadError& e) {
            // A stored discount of the wrong shape: the rest of the item is still worth editing. The
            // base forgets it too, so the save does not trip over it; the page says it was dropped.
            qDebug().noquote() << kMenuLogTag << "stored discount unreadable:" << e.what();
            m_base->discount.reset();
            m_discountUnreadable = true;
            m_draft = ItemDraft::fromItem(*m_base, m_clock.now());
        }
    }
    m_typePicked = m_draft.itemType.has_value() && !m_draft.itemType->isEmpty();
    connect(&m_menu, &MenuListController::changed, this, &ItemEditController::changed);
}

ItemEditController::~ItemEditController() = default;

bool ItemEditController::uploading() const
{
    return m_menu.uploading() || (m_upload && !m_upload->isFinished());
}

bool ItemEditController::canPickPhotos() const
{
    const PickerFunction* picker = m_menu.pickImage().target<PickerFunction>();
    return isWindowsApp() || !picker || *picker != &pickImage;
}

void ItemEditController::open()
{
    m_menu.forgetError();
    launchTask(doOpen(), kMenuLogTag, this);
}

QCoro::Task<> ItemEditController::doOpen()
{
    // After a wait the page, or the menu it edits, may have gone.
    QPointer<ItemEditController> self(this);
    const QPointer<MenuListController> menu(&m_menu);
    auto load = m_menu.loadItemTypes();
    co_await std::move(load);
    if (!self || !menu)
        co_return;
    suggestType();
}

void ItemEditController::suggestType()
{
    if (m_typePicked)
        return;
    const std::optional<QString> suggested = suggestItemType(m_draft.category, m_menu.itemTypes());
    if (suggested != m_draft.itemType) {
        m_draft.itemType = suggested;
        emit changed();
    }
}

void ItemEditController::setCategory(const QString& text)
{
    m_draft.category = text;
    suggestType();
}

void ItemEditController::chooseType(const QString& typeId)
{
    m_draft.itemType = typeId;
    m_typePicked = true;
    emit changed();
}

void ItemEditController::addPhoto()
{
    if (uploading() || m_saving || m_draft.images.size() >= ItemDraft::maxImages)
        return;
    launchTask(pickAndUpload(), kMenuLogTag, this);
}

QCoro::Task<> ItemEditController::pickAndUpload()
{
    QPointer<ItemEditController> self(this);
    const QPointer<MenuListController> menu(&m_menu);
    const MenuListController::ImagePicker picker = m_menu.pickImage();
    auto picking = picker();
    const UploadImageChoice picked = co_await std::move(picking);
    if (!self || !menu || uploading())
        co_return;
    // A file the platform would refuse is neither read nor sent: the editor says why at once.
    if (picked.refusal != ImageError::none) {
        m_imageError = picked.refusal;
        emit changed();
        co_return;
    }
    if (!picked.image)
        co_return;
    m_imageError = ImageError::none;
    const SharedOperation<> running = SharedOperation<>::start(upload(*picked.image));
    m_upload = running;
    emit changed();
    // Told once the upload is over, accepted or refused: until then uploading() still holds.
    auto finished = running.wait();
    co_await std::move(finished);
    if (!self)
        co_return;
    emit changed();
}

QCoro::Task<> ItemEditController::upload(PickedImage image)
{
    QPointer<ItemEditController> self(this);
    const QPointer<MenuListController> menu(&m_menu);
    auto call = m_menu.uploadItemImage(std::move(image));
    const std::optional<QString> url = co_await std::move(call);
    if (!self || !menu)
        co_return;
    m_imageError = m_menu.imageError();
    if (url && m_draft.images.size() < ItemDraft::maxImages)
        m_draft.images.append(*url);
}

void ItemEditController::removePhoto(int position)
{
    if (position < 0 || position >= m_draft.images.size())
        return;
    m_draft.images.removeAt(position);
    emit changed();
}

void ItemEditController::save()
{
    if (m_saving)
        return;
    launchTask(doSave(), kMenuLogTag, this);
}

QCoro::Task<> ItemEditController::doSave()
{
    QPointer<ItemEditController> self(this);
    const QPointer<MenuListController> menu(&m_menu);
    const QList<DraftIssue> issues = m_draft.issues(!m_menu.itemTypes().isEmpty(), m_clock.now());
    if (!issues.isEmpty()) {
        m_shownIssues = issues;
        emit changed();
        co_return;
    }
    m_shownIssues.clear();
    m_saving = true;
    emit changed();

    // A photo still on its way goes with the item: the user picked it before pressing Save.
    while (m_upload && !m_upload->isFinished()) {
        const SharedOperation<> running = *m_upload;
        auto finished = running.wait();
        co_await std::move(finished);
        if (!self || !menu)
            co_return;
    }

    QJsonObject body;
    try {
        body = m_draft.buildPayload(m_base, m_clock.now());
    } catch (const DraftInvalid& e) {
        // Only a discount that ended while the upload ran gets here: show why on the next press.
        qDebug().noquote() << kMenuLogTag << "draft refused:" << e.what();
        m_saving = false;
        m_shownIssues = m_draft.issues(!m_menu.itemTypes().isEmpty(), m_clock.now());
        emit changed();
        co_return;
    }
    auto call = m_menu.save(m_itemId, body);
    const std::optional<MenuError> error = co_await std::move(call);
    if (!self || !menu)
        co_return;
    if (!error) {
        emit saved();
        co_return;
    }
    m_saving = false;
    emit changed();
}

} // namespace velmora
