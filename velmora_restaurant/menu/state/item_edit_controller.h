#pragma once

#include "velmora_foundation/core/platform/file_picker_io.h"
#include "velmora_foundation/core/tasks/shared_operation.h"
#include "velmora_restaurant/menu/domain/item_draft.h"

#include <QList>
#include <QObject>
#include <QString>

#include <optional>

namespace velmora {

class Clock;
class MenuListController;

// What the item editor does with one item: the draft it edits (made from the menu controller's
// item, or empty for a new item), the type suggestion from the category text, the photos uploaded
// as they are picked, and the save. The page writes typed text straight into draft() and calls
// touch() after a change that alters what is drawn.
//
// A save waits for a photo upload that is still running and sends the draft with that photo. A
// refused save keeps the draft as typed; the menu controller holds the error. A refused photo is
// this editor's to tell, not the next one's.
class ItemEditController : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(ItemEditController)

public:
    // `menu` and `clock` must outlive the controller. No id: a new item.
    ItemEditController(MenuListController& menu, std::optional<QString> itemId, const Clock& clock,
                       QObject* parent = nullptr);
    ~ItemEditController() override;

    MenuListController& menu() const { return m_menu; }
    const Clock& clock() const { return m_clock; }
    const std::optional<QString>& itemId() const { return m_itemId; }
    // The item being edited, when the menu has it.
    const std::optional<MenuItem>& base() const { return m_base; }
    // The item's stored discount could not be read: the draft opens without it, and a save sends
    // the discount as the draft has it.
    bool discountUnreadable() const { return m_discountUnreadable; }
    ItemDraft& draft() { return m_draft; }
    const ItemDraft& draft() const { return m_draft; }
    // The issues of the last press of Save.
    const QList<DraftIssue>& shownIssues() const { return m_shownIssues; }
    // From the moment a valid draft is handed over until the answer comes.
    bool saving() const { return m_saving; }
    // The type was chosen (or came with the item): the category no longer suggests one.
    bool typePicked() const { return m_typePicked; }
    bool uploading() const;
    // Why this editor's last photo was refused, or none: each editor starts with none.
    ImageError imageError() const { return m_imageError; }
    // Photos can be picked: in the program, or wherever another picker stands in for the desktop one.
    bool canPickPhotos() const;

    // Clears the menu's error and loads the item-type catalogue, then suggests a type.
    void open();
    // Writes the category text and suggests the type it names, until a type was chosen.
    void setCategory(const QString& text);
    void chooseType(const QString& typeId);
    // Asks for a photo and uploads it; its address joins the draft's photos when it is uploaded.
    void addPhoto();
    void removePhoto(int position);
    // Checks the draft; with issues shows them, else sends it (after a running upload).
    void save();
    // Reports a change of the draft that alters what is drawn.
    void touch() { emit changed(); }

signals:
    void changed();
    // The platform took the draft: the page closes.
    void saved();

private:
    void suggestType();
    QCoro::Task<> doOpen();
    QCoro::Task<> pickAndUpload();
    QCoro::Task<> upload(PickedImage image);
    QCoro::Task<> doSave();

    MenuListController& m_menu;
    std::optional<QString> m_itemId;
    const Clock& m_clock;
    std::optional<MenuItem> m_base;
    ItemDraft m_draft;
    QList<DraftIssue> m_shownIssues;
    bool m_saving{false};
    bool m_typePicked{false};
    bool m_discountUnreadable{false};
    ImageError m_imageError{ImageError::none};
    // The upload that runs, if any: a save waits for it.
    std::optional<SharedOperation<>> m_upload;
};

} // namespace velmora
