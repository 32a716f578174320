#pragma once

#include "velmora_foundation/ui/titled_page.h"
#include "velmora_restaurant/menu/state/item_edit_controller.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <memory>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace velmora {

class AvailabilitySection;
class Clock;
class ComboSection;
class DiscountSection;
class DraftTextField;
class GroupsEditor;
class ImageStrip;
class LocaleController;
class NameTrio;
class ProgressSpinner;
class SizesEditor;

// The page on which one menu item is created or edited: its section with the section's
// translations, its type, names and descriptions, the combo, photos, sizes, option groups,
// discount and availability. Every control writes into the draft of its controller; Save checks
// the draft, lists what to fix, or sends it and closes the page with "Saved." on the screen below.
// A refused save leaves everything as typed and shows why.
class ItemEditScreen : public TitledPage
{
    Q_OBJECT
    Q_DISABLE_COPY(ItemEditScreen)

public:
    static constexpr const char* categoryKey = "item-category";
    static constexpr const char* typeKey = "item-type";
    static constexpr const char* categoryFrKey = "item-category-fr";
    static constexpr const char* categoryEnKey = "item-category-en";
    static constexpr const char* namesKey = "item-name";
    static constexpr const char* imagesKey = "item-image";
    static constexpr const char* imagesUnavailableKey = "item-image-unavailable";
    static constexpr const char* imageErrorKey = "item-image-error";
    static constexpr const char* issuesKey = "draft-issues";
    static constexpr const char* saveErrorKey = "save-error";
    static constexpr const char* saveKey = "save-item";
    static constexpr const char* savedKey = "item-saved";

    // The page keeps `controller`, of a new or an existing item. `locale` (may be null: Arabic) and
    // `clock` must outlive the page.
    ItemEditScreen(std::unique_ptr<ItemEditController> controller, LocaleController* locale, const Clock& clock,
                   QWidget* parent = nullptr);
    ~ItemEditScreen() override;

    ItemEditController& controller() const { return *m_controller; }

    // Redraws from the draft and the controllers, keeping what is typed, the focus and the cursor.
    void rebuild();

private:
    QString language() const;
    QLabel* heading(QVBoxLayout* column);
    void addDivider(QVBoxLayout* column);
    void rebuildTypes(const QString& language);
    void rebuildIssues(const QString& language);
    void closeSaved();

    ItemEditController* m_controller{nullptr};
    QPointer<LocaleController> m_locale;
    QString m_typesShown;

    DraftTextField* m_category{nullptr};
    QWidget* m_typeBox{nullptr};
    QLabel* m_typeLabel{nullptr};
    QComboBox* m_type{nullptr};
    QLabel* m_typeHint{nullptr};
    DraftTextField* m_categoryFr{nullptr};
    DraftTextField* m_categoryEn{nullptr};
    QLabel* m_categoryHint{nullptr};
    NameTrio* m_names{nullptr};
    DraftTextField* m_descriptions[3]{};
    ComboSection* m_combo{nullptr};
    QLabel* m_photosHeading{nullptr};
    QLabel* m_photosHint{nullptr};
    ImageStrip* m_strip{nullptr};
    QLabel* m_photosUnavailable{nullptr};
    QLabel* m_imageError{nullptr};
    QLabel* m_sizesHeading{nullptr};
    SizesEditor* m_sizes{nullptr};
    QLabel* m_groupsHeading{nullptr};
    QLabel* m_groupsHint{nullptr};
    GroupsEditor* m_groups{nullptr};
    DiscountSection* m_discount{nullptr};
    AvailabilitySection* m_availability{nullptr};
    QFrame* m_issues{nullptr};
    QLabel* m_issuesTitle{nullptr};
    QList<QLabel*> m_issueLines;
    QLabel* m_saveError{nullptr};
    QPushButton* m_save{nullptr};
    ProgressSpinner* m_saveSpinner{nullptr};
};

} // namespace velmora
