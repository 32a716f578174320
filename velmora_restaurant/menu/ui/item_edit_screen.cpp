/*
 * Builds the widgets of the item editor once and afterwards refreshes them in place. The
 * constructor fills the fields from the draft, wires them and asks for the first drawing. Typed
 * text is handed on by small handlers, while the larger sections are given the draft itself and
 * report a change, which reaches the controller as touch(). The controller's changed signal, a new
 * language and a new theme all lead back to rebuild(), which pushes texts, colours and enabled
 * states into the widgets. The saved signal takes the other way out and closes the page.
 */
#include "velmora_restaurant/menu/ui/item_edit_screen.h"

#include "velmora_foundation/core/images/image_error_text.h"
#include "velmora_foundation/core/text/app_l10n.h"
#include "velmora_foundation/core/text/common_words.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/adopt_child.h"
#include "velmora_foundation/ui/choice_box.h"
#include "velmora_foundation/ui/follow_language_and_theme.h"
#include "velmora_foundation/ui/image_strip.h"
#include "velmora_foundation/ui/navigator.h"
#include "velmora_foundation/ui/notice.h"
#include "velmora_foundation/ui/progress_spinner.h"
#include "velmora_foundation/ui/style_kinds.h"
#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/menu/domain/item_type_icon.h"
#include "velmora_restaurant/menu/l10n/draft_issue_text.h"
#include "velmora_restaurant/menu/l10n/item_edit_texts.h"
#include "velmora_restaurant/menu/state/item_edit_controller.h"
#include "velmora_restaurant/menu/state/menu_list_controller.h"
#include "velmora_restaurant/menu/ui/availability_section.h"
#include "velmora_restaurant/menu/ui/combo_section.h"
#include "velmora_restaurant/menu/ui/discount_section.h"
#include "velmora_restaurant/menu/ui/draft_text_field.h"
#include "velmora_restaurant/menu/ui/editor_controls.h"
#include "velmora_restaurant/menu/ui/groups_editor.h"
#include "velmora_restaurant/menu/ui/name_trio.h"
#include "velmora_restaurant/menu/ui/sizes_editor.h"
#include "velmora_restaurant/menu/ui/type_glyph_view.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

namespace T = item_edit_texts;

namespace {

// The type's glyph, drawn as the menu's cards draw it (at half their box) and cut out of its box so
// that it fills the 20 pixels of an entry; twice as fine for sharp screens.
QIcon typeIcon(const QString& iconKey, const QColor& color)
{
    TypeGlyphView view(itemTypeIcon(iconKey), color);
    view.resize(80, 80);
    QPixmap pixmap(80, 80);
    // A new pixmap holds undefined pixels, so it is cleared first; what the glyph leaves free then
    // stays transparent.
    pixmap.fill(Qt::transparent);
    // DrawChildren alone leaves out the window background, which the default flags would paint as
    // a square behind the glyph.
    view.render(&pixmap, QPoint(), QRegion(), QWidget::DrawChildren);
    // Cuts 20 pixels from each side: 80 - 2 * 20 = 40, two for each of the 20 pixels of an entry.
    return QIcon(pixmap.copy(20, 20, 40, 40));
}

} // namespace

// The controller becomes a child of the page and so lives as long as it does. The order of the
// steps matters: widgets first, then the signals that lead to rebuild(), then open() and the first
// drawing.
ItemEditScreen::ItemEditScreen(std::unique_ptr<ItemEditController> controller, LocaleController* locale,
                               const Clock& clock, QWidget* parent)
    : TitledPage(nullptr, parent), m_controller(adoptChild(std::move(controller), this)), m_locale(locale)
{
    setObjectName(QStringLiteral("item-edit-screen"));
    // The description handlers keep pointers into this object and the sections are built on it, so
    // the draft must stay at the same address while the page lives. The controller may change its
    // contents, but not move or replace the object.
    ItemDraft& draft = m_controller->draft();
    QVBoxLayout* column = setScrollingColumn();
    column->setSpacing(12);

    m_category =
        new DraftTextField(QString::fromLatin1(categoryKey), DraftTextField::Mode::text, ItemDraft::maxNameLength);
    m_category->setValue(draft.category);
    // The value is set before the signal is connected, so the first fill cannot come back as an
    // edit. The section's name goes through the controller, while its translations below are
    // stored straight in the draft.
    connect(m_category, &DraftTextField::edited, m_controller, &ItemEditController::setCategory);
    column->addWidget(m_category);

    m_typeBox = new QWidget;
    auto* typeColumn = new QVBoxLayout(m_typeBox);
    typeColumn->setContentsMargins(0, 0, 0, 0);
    typeColumn->setSpacing(4);
    m_typeLabel = WidgetStyle::label(m_typeBox);
    m_type = new ChoiceBox(m_typeBox);
    m_type->setObjectName(QString::fromLatin1(typeKey));
    m_type->setIconSize(QSize(20, 20));
    m_typeHint = WidgetStyle::label(m_typeBox);
    typeColumn->addWidget(m_typeLabel);
    typeColumn->addWidget(m_type);
    typeColumn->addWidget(m_typeHint);
    // A combo box emits activated only when the user chooses, not when rebuildTypes() sets the
    // index, so a redraw cannot choose a type. An entry without an id is ignored.
    connect(m_type, &QComboBox::activated, this, [this](int index) {
        const QString id = m_type->itemData(index).toString();
        if (!id.isEmpty())
            m_controller->chooseType(id);
    });
    column->addWidget(m_typeBox);

    m_categoryFr =
        new DraftTextField(QString::fromLatin1(categoryFrKey), DraftTextField::Mode::text, ItemDraft::maxNameLength);
    m_categoryEn =
        new DraftTextField(QString::fromLatin1(categoryEnKey), DraftTextField::Mode::text, ItemDraft::maxNameLength);
    m_categoryFr->setValue(draft.categoryFr);
    m_categoryEn->setValue(draft.categoryEn);
    // These handlers only store the text and call nothing else on the controller, so typing in a
    // translation starts no redraw from here.
    connect(m_categoryFr, &DraftTextField::edited, this,
            [this](const QString& text) { m_controller->draft().categoryFr = text; });
    connect(m_categoryEn, &DraftTextField::edited, this,
            [this](const QString& text) { m_controller->draft().categoryEn = text; });
    m_categoryHint = WidgetStyle::label(nullptr);
    column->addWidget(m_categoryFr);
    column->addWidget(m_categoryEn);
    column->addWidget(m_categoryHint);

    m_names = new NameTrio(QString::fromLatin1(namesKey));
    m_names->setValues(draft.nameAr, draft.nameFr, draft.nameEn);
    // The three names arrive together, so an edit of one stores all of them. The order is that of
    // setValues(): Arabic, French, English.
    connect(m_names, &NameTrio::edited, this, [this](const QString& ar, const QString& fr, const QString& en) {
        ItemDraft& d = m_controller->draft();
        d.nameAr = ar;
        d.nameFr = fr;
        d.nameEn = en;
    });
    column->addWidget(m_names);

    // Both arrays, and descLabels in rebuild(), share the order Arabic, French, English. Changing
    // it in one place only would put a text under the wrong label or into the wrong string of the
    // draft.
    const char* const descKeys[3] = {"item-desc-ar", "item-desc-fr", "item-desc-en"};
    QString* const descs[3] = {&draft.descAr, &draft.descFr, &draft.descEn};
    for (int i = 0; i < 3; ++i) {
        m_descriptions[i] = new DraftTextField(QString::fromLatin1(descKeys[i]), DraftTextField::Mode::text, 0, 2);
        m_descriptions[i]->setValue(*descs[i]);
        // The handler must capture the address of the draft's own string: the array `descs` is
        // local and gone once the constructor returns.
        QString* target = descs[i];
        connect(m_descriptions[i], &DraftTextField::edited, this, [target](const QString& text) { *target = text; });
        column->addWidget(m_descriptions[i]);
    }

    addDivider(column);
    m_combo = new ComboSection(draft);
    column->addWidget(m_combo);

    addDivider(column);
    m_photosHeading = heading(column);
    m_photosHint = WidgetStyle::label(nullptr);
    column->addWidget(m_photosHint);
    // Starts with empty fields; the pictures, the limit and the handlers arrive with each
    // rebuild().
    m_strip = new ImageStrip(AppL10n::of(language()), ImageStrip::Fields{});
    column->addWidget(m_strip);
    m_photosUnavailable = WidgetStyle::label(nullptr, imagesUnavailableKey);
    m_imageError = WidgetStyle::label(nullptr, imageErrorKey);
    column->addWidget(m_photosUnavailable);
    column->addWidget(m_imageError);

    addDivider(column);
    m_sizesHeading = heading(column);
    m_sizes = new SizesEditor(draft);
    column->addWidget(m_sizes);

    addDivider(column);
    m_groupsHeading = heading(column);
    m_groupsHint = WidgetStyle::label(nullptr);
    column->addWidget(m_groupsHint);
    m_groups = new GroupsEditor(draft);
    column->addWidget(m_groups);

    addDivider(column);
    m_discount = new DiscountSection(draft, clock);
    column->addWidget(m_discount);
    addDivider(column);
    m_availability = new AvailabilitySection(draft);
    column->addWidget(m_availability);

    m_issues = new QFrame;
    m_issues->setObjectName(QString::fromLatin1(issuesKey));
    auto* issues = new QVBoxLayout(m_issues);
    issues->setContentsMargins(14, 12, 14, 12);
    issues->setSpacing(4);
    m_issuesTitle = WidgetStyle::label(m_issues);
    issues->addWidget(m_issuesTitle);
    column->addWidget(m_issues);
    m_saveError = WidgetStyle::label(nullptr, saveErrorKey);
    column->addWidget(m_saveError);

    m_save = WidgetStyle::button(saveKey, nullptr, nullptr);
    m_save->setMinimumHeight(48);
    // The button has a layout of its own so that the spinner sits in its middle. The minimum
    // height above keeps it 48 high even while its text is empty during a save.
    auto* saveLayout = new QHBoxLayout(m_save);
    saveLayout->setContentsMargins(0, 0, 0, 0);
    m_saveSpinner = new ProgressSpinner(20, 2.5, m_save);
    saveLayout->addWidget(m_saveSpinner, 0, Qt::AlignCenter);
    column->addWidget(m_save);
    column->addStretch(1);

    // The sections work on the draft itself; touch() is how the controller learns that one of them
    // changed it.
    connect(m_combo, &ComboSection::changed, m_controller, &ItemEditController::touch);
    connect(m_sizes, &SizesEditor::changed, m_controller, &ItemEditController::touch);
    connect(m_groups, &GroupsEditor::changed, m_controller, &ItemEditController::touch);
    connect(m_discount, &DiscountSection::changed, m_controller, &ItemEditController::touch);
    connect(m_availability, &AvailabilitySection::changed, m_controller, &ItemEditController::touch);
    connect(m_save, &QPushButton::clicked, m_controller, &ItemEditController::save);
    // From here on the controller can redraw the page at any time, so a widget that rebuild() uses
    // has to be created above this line: it checks none of them for null.
    connect(m_controller, &ItemEditController::changed, this, &ItemEditScreen::rebuild);
    connect(m_controller, &ItemEditController::saved, this, &ItemEditScreen::closeSaved);
    followLanguageAndTheme(this, m_locale, &ItemEditScreen::rebuild);

    // The menu's error is forgotten before anything is drawn: it belongs to the menu screen.
    m_controller->open();
    rebuild();
}

ItemEditScreen::~ItemEditScreen() = default;

QString ItemEditScreen::language() const
{
    // Read anew on each call, so the next rebuild() sees a changed language. The guarded pointer
    // also turns null if the locale is destroyed, which gives Arabic as well.
    return m_locale ? m_locale->locale() : QStringLiteral("ar");
}

QLabel* ItemEditScreen::heading(QVBoxLayout* column)
{
    // Made without a parent or text: the layout gives it its parent, and rebuild() sets the words
    // and the style in the current language.
    QLabel* label = WidgetStyle::label(nullptr);
    column->addWidget(label);
    return label;
}

void ItemEditScreen::addDivider(QVBoxLayout* column)
{
    auto* line = new VmDivider;
    line->setFixedHeight(1);
    column->addWidget(line);
}

// Safe to repeat, as it creates no fields or sections and only updates those from the constructor.
// The exceptions are the type entries and the issue lines, which their own helpers bring up to
// date.
void ItemEditScreen::rebuild()
{
    const QString lang = language();
    const VmColors& c = vm(this);
    const ItemEditController& editor = *m_controller;
    const MenuListController& menu = editor.menu();
    const ItemDraft& draft = editor.draft();
    // While a save runs the fields and sections are disabled, so the user cannot change the draft
    // until it has ended.
    const bool enabled = !editor.saving();
    // Set on the page, so that children without a direction of their own follow it and the layout
    // mirrors with the language.
    setLayoutDirection(AppL10n::of(lang).layoutDirection());
    setTitle((editor.itemId() ? T::editItem : T::newItem).pick(lang));

    m_category->setLabel(T::category.pick(lang), lang);
    // Of the plain text fields, the section alone is written back from the draft here. The
    // translations, names and descriptions keep what they show, so code that changes those strings
    // in the draft has to update their fields too.
    m_category->setValue(draft.category);
    rebuildTypes(lang);
    m_categoryFr->setLabel(T::categoryFr.pick(lang), lang);
    m_categoryEn->setLabel(T::categoryEn.pick(lang), lang);
    WidgetStyle::setText(m_categoryHint, T::categoryHint.pick(lang));
    editor_controls::styleHint(m_categoryHint, lang);
    m_names->setLabels(T::nameAr.pick(lang), T::nameFr.pick(lang), T::nameEn.pick(lang), lang);
    const UiText* descLabels[3] = {&T::descAr, &T::descFr, &T::descEn};
    for (int i = 0; i < 3; ++i) {
        m_descriptions[i]->setLabel(descLabels[i]->pick(lang), lang);
        WidgetStyle::setEnabled(m_descriptions[i], enabled);
    }
    for (QWidget* field : std::initializer_list<QWidget*>{m_category, m_type, m_categoryFr, m_categoryEn, m_names})
        WidgetStyle::setEnabled(field, enabled);

    m_combo->refresh(lang, enabled, !editor.base());

    WidgetStyle::setText(m_photosHeading, T::photos.pick(lang));
    editor_controls::styleHeading(m_photosHeading, lang);
    WidgetStyle::setText(m_photosHint, T::photosHint.pick(lang));
    editor_controls::styleHint(m_photosHint, lang);
    // Filled from scratch each time, so a handler set by an earlier redraw does not linger when
    // photos can no longer be picked.
    ImageStrip::Fields strip;
    strip.urls = draft.images;
    // An upload makes only the strip busy; the other fields stay open until a save starts.
    strip.busy = editor.uploading() || editor.saving();
    strip.max = ItemDraft::maxImages;
    strip.keyPrefix = QString::fromLatin1(imagesKey);
    if (editor.canPickPhotos())
        strip.onAdd = [this] { m_controller->addPhoto(); };
    // The position is an index into draft.images, as the strip is given that list unchanged and in
    // its order. Removing is offered even where photos cannot be picked.
    strip.onRemove = [this](int position) { m_controller->removePhoto(position); };
    m_strip->setL10n(AppL10n::of(lang));
    m_strip->setFields(std::move(strip));
    WidgetStyle::setVisible(m_photosUnavailable, !editor.canPickPhotos());
    WidgetStyle::setText(m_photosUnavailable, T::photosUnavailable.pick(lang));
    editor_controls::styleHint(m_photosUnavailable, lang);
    WidgetStyle::setVisible(m_imageError, editor.imageError() != ImageError::none);
    WidgetStyle::setText(m_imageError, imageErrorText(AppL10n::of(lang), editor.imageError()));
    WidgetStyle::setTextStyle(m_imageError, c.error, lang, VmTextRole::bodySmall);

    WidgetStyle::setText(m_sizesHeading, T::sizes.pick(lang));
    editor_controls::styleHeading(m_sizesHeading, lang);
    m_sizes->refresh(lang, enabled);
    WidgetStyle::setText(m_groupsHeading, T::groups.pick(lang));
    editor_controls::styleHeading(m_groupsHeading, lang);
    WidgetStyle::setText(m_groupsHint, T::groupsHint.pick(lang));
    editor_controls::styleHint(m_groupsHint, lang);
    m_groups->refresh(lang, enabled);
    m_discount->refresh(lang, enabled, editor.discountUnreadable());
    m_availability->refresh(lang, enabled);

    rebuildIssues(lang);
    // The reason for a refused save is kept by the menu's controller, not by the editor's. An
    // empty text means there is no error, and the label is hidden.
    const QString saveError = menuErrorText(lang, menu);
    WidgetStyle::setVisible(m_saveError, !saveError.isEmpty());
    WidgetStyle::setText(m_saveError, saveError);
    WidgetStyle::setTextStyle(m_saveError, c.error, lang, VmTextRole::bodyMedium);

    // During a save the spinner takes the place of the text, and the disabled button prevents a
    // second click. The accessible name stays, so the button is still announced by its purpose.
    WidgetStyle::setText(m_save, editor.saving() ? QString() : words::save.pick(lang));
    WidgetStyle::setEnabled(m_save, !editor.saving());
    WidgetStyle::setVisible(m_saveSpinner, editor.saving());
    m_save->setAccessibleName(words::save.pick(lang));
}

// Hides the whole choice while the catalogue is empty, and otherwise matches the entries and the
// selected one to the catalogue and the draft.
void ItemEditScreen::rebuildTypes(const QString& lang)
{
    const QList<ItemType>& types = m_controller->menu().itemTypes();
    const ItemDraft& draft = m_controller->draft();
    WidgetStyle::setVisible(m_typeBox, !types.isEmpty());
    WidgetStyle::setText(m_typeLabel, T::itemType.pick(lang));
    WidgetStyle::setTextStyle(m_typeLabel, vm(this).textMuted, lang, VmTextRole::bodySmall);
    WidgetStyle::setText(m_typeHint, T::itemTypeHint.pick(lang));
    editor_controls::styleHint(m_typeHint, lang);
    // The entries are made again only when the catalogue, the language or the theme changed.
    QString shown = lang + vm(this).text.name();
    // The key joins the language, the text colour and the ids: "fr", "#202020" and the types a and
    // b give "fr#202020|a|b". The colour belongs to it because the icons are painted in it. The
    // key is never empty, so the first call always fills the box.
    for (const ItemType& type : types)
        shown += u'|' + type.id;
    if (shown != m_typesShown) {
        m_typesShown = shown;
        // Clearing and filling move the current index, so the signals are held back until the
        // entries are complete.
        const QSignalBlocker quiet(m_type);
        m_type->clear();
        for (const ItemType& type : types)
            m_type->addItem(typeIcon(type.icon, vm(this).text), type.name.pick(lang), type.id);
    }
    // -1 selects nothing. It stands for an item without a type and also for a type the catalogue
    // does not list; in both cases the draft is left as it is. It has to be set explicitly,
    // because adding to an empty combo box makes the first entry current.
    const int chosen = draft.itemType ? m_type->findData(*draft.itemType) : -1;
    if (m_type->currentIndex() != chosen) {
        const QSignalBlocker quiet(m_type);
        m_type->setCurrentIndex(chosen);
    }
}

// Draws one line for each issue the controller currently shows, reusing the labels of the last
// drawing, and hides the frame when there are none.
void ItemEditScreen::rebuildIssues(const QString& lang)
{
    const QList<DraftIssue>& issues = m_controller->shownIssues();
    const VmColors& c = vm(this);
    WidgetStyle::setVisible(m_issues, !issues.isEmpty());
    // The error colour at an alpha of 28 out of 255, about 11 percent, so the lines stay readable
    // on it.
    QColor container = c.error;
    container.setAlpha(28);
    WidgetStyle::setFill(m_issues, container, 12);
    WidgetStyle::setText(m_issuesTitle, T::issuesTitle.pick(lang));
    WidgetStyle::setTextStyle(m_issuesTitle, c.error, lang, VmTextRole::bodyMedium, true);
    // The labels are matched to the issues in number: going from three issues to one deletes the
    // last two, and a deleted widget leaves its layout by itself.
    while (m_issueLines.size() > issues.size())
        delete m_issueLines.takeLast();
    while (m_issueLines.size() < issues.size()) {
        QLabel* line = WidgetStyle::label(m_issues);
        // Appended below the title and the earlier lines, so the labels in the layout keep the
        // order of m_issueLines.
        m_issues->layout()->addWidget(line);
        m_issueLines.append(line);
    }
    // The two lists are equally long here, so one index serves both. Text and style are set on
    // reused labels too, since the issue, language or theme may differ.
    for (qsizetype i = 0; i < issues.size(); ++i) {
        WidgetStyle::setText(m_issueLines[i], QStringLiteral("• ") + issueText(lang, issues[i]));
        WidgetStyle::setTextStyle(m_issueLines[i], c.text, lang, VmTextRole::bodyMedium);
    }
}

// Runs on the controller's saved signal. The text and the widget for the notice are settled first,
// while the page is still in its place.
void ItemEditScreen::closeSaved()
{
    const QString text = T::saved.pick(language());
    // Looked up before the pop, as the search starts from this page. Without a navigator the
    // parent takes the notice.
    QWidget* below = Navigator::of(this);
    if (!below)
        below = parentWidget() ? parentWidget() : this;
    Navigator::pop(this);
    // Shown on the widget below, because a notice on the page itself would vanish with it.
    Notice::show(below, text, QString::fromLatin1(savedKey));
}

} // namespace velmora
