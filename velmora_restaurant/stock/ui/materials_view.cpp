/*
 * Builds the section's widgets once and from then on brings them in line through rebuild(). Chips,
 * the search field, a finished lookup and the controller's changed() signal all lead there: a
 * handler first stores its part in m_filter or m_unmatched, then rebuild() reads these together
 * with the controller's list and hands the materials to the model. Texts and colours that depend
 * on language and theme alone are set by restyle(), which rebuild() calls when one of them has
 * changed. A barcode lookup waits for its answer in a coroutine, so doLookUp() checks that the
 * view and the controller still exist before it goes on.
 */
#include "velmora_restaurant/stock/ui/materials_view.h"

#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_foundation/ui/choice_chips.h"
#include "velmora_foundation/ui/fitted_scroll.h"
#include "velmora_foundation/ui/follow_language_and_theme.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/scan_burst.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/stock/domain/stock_log_tag.h"
#include "velmora_restaurant/stock/l10n/inv_strings.h"
#include "velmora_restaurant/stock/l10n/stock_counts.h"
#include "velmora_restaurant/stock/state/stock_controller.h"
#include "velmora_restaurant/stock/ui/import_dialog.h"
#include "velmora_restaurant/stock/ui/material_detail.h"
#include "velmora_restaurant/stock/ui/material_form.h"
#include "velmora_restaurant/stock/ui/material_list.h"
#include "velmora_restaurant/stock/ui/materials_model.h"
#include "velmora_restaurant/stock/ui/produce_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

// The level chips, in their order: all, out, low, ok.
const QList<std::optional<StockLevel>> kLevelChoices{std::nullopt, StockLevel::out, StockLevel::low, StockLevel::ok};

// Serves both as the chip's key and as the end of its text key: no level gives "all", so its label
// is looked up as "lvl_all".
QString levelKey(const std::optional<StockLevel>& level)
{
    return level ? nameOf(*level) : QStringLiteral("all");
}

// The picture of a kind on its chip: a drink, grain, a receipt, a plated dish.
ChoiceChips::IconPainter kindIcon(StockKind kind)
{
    if (kind == StockKind::consumable) {
        return [](QPainter& painter, const QRectF& box, const QColor& color) {
            Icons::paint(painter, IconName::receipt, box, color);
        };
    }
    QStringView glyph = u"grain";
    if (kind == StockKind::resold)
        glyph = u"local_drink";
    else if (kind == StockKind::prepared)
        glyph = u"dinner_dining";
    // The painter runs long after this function returns. Capturing the view by value is enough,
    // since it points at a string literal, which lives as long as the program.
    return [glyph](QPainter& painter, const QRectF& box, const QColor& color) {
        Icons::paintGlyph(painter, glyph, true, box, color);
    };
}

} // namespace

MaterialsView::MaterialsView(StockController& controller, LocaleController& locale, ScanBarcode scan, QWidget* parent)
    : QWidget(parent), m_controller(&controller), m_locale(locale), m_scan(std::move(scan))
{
    setObjectName(QStringLiteral("materials-view"));
    // Must come before the connections and the first rebuild(), which uses the widgets without
    // checking that they exist.
    buildSkeleton();
    connect(&controller, &StockController::changed, this, &MaterialsView::rebuild);
    // A reader's code sent while the focus is in the name search (or anywhere in the view) is
    // looked up like one read into the barcode field.
    ScanBurst::watch(this, [this](const QString& code) { lookUpCode(code); });
    followLanguageAndTheme(
        this, &m_locale, [this] { rebuild(); },
        [this] {
            // A change of theme leaves the language as it was, so comparing languages in rebuild()
            // would miss it; the flag forces the restyle.
            m_restyle = true;
            rebuild();
        });
    // Only a manager is offered the move of the old stock, so only a manager's view asks for it.
    if (controller.list() && controller.list()->canManage)
        launchTask(controller.loadLegacy(), kStockLogTag, this);
    rebuild();
}

// Creates the widgets in the order they stand on screen, top to bottom. Texts are left to
// restyle() and rebuild(), so a change of language needs no new widgets.
void MaterialsView::buildSkeleton()
{
    m_column = scrolledColumn(fillWithScroll(this), QMargins(16, 12, 16, 96), 12);
    QWidget* column = m_column->parentWidget();

    m_summary = new BidiText(column);
    m_summary->setObjectName(QStringLiteral("stock-summary"));
    m_column->addWidget(m_summary);

    QList<ChoiceChips::Option> kinds;
    for (StockKind kind : kStockKinds)
        kinds.append({QString(), toCode(kind), kindIcon(kind)});
    // The labels stay empty here because they carry counts, which rebuild() fills in. A chip's
    // index is its position in kStockKinds, so chips, labels and selection must all follow that
    // order.
    m_kinds = new ChoiceChips(
        kinds, std::nullopt, QStringLiteral("kind"), [this](int index) { setKind(kStockKinds[size_t(index)]); },
        column);
    m_column->addWidget(m_kinds);
    m_kindHint = WidgetStyle::label(column, "stock-kind-hint");
    m_column->addWidget(m_kindHint);

    // An empty layout that holds the field's place between the hint and the unknown-code line, so
    // setScanField() can fill it at any later time.
    m_scanSlot = new QVBoxLayout;
    m_scanSlot->setContentsMargins(0, 0, 0, 0);
    m_column->addLayout(m_scanSlot);

    m_unknown = new QWidget(column);
    auto* unknownRow = new QHBoxLayout(m_unknown);
    unknownRow->setContentsMargins(0, 0, 0, 0);
    m_unknownText = WidgetStyle::label(m_unknown, "scan-unknown");
    unknownRow->addWidget(m_unknownText, 1);
    m_addWithCode = WidgetStyle::button("scan-add", "text", m_unknown);
    // m_unmatched is read at the click, not when connecting, so the form gets the code that is
    // unknown at that moment.
    connect(m_addWithCode, &QPushButton::clicked, this, [this] { openForm(m_unmatched); });
    unknownRow->addWidget(m_addWithCode);
    // Its room is kept while no code is unknown: a scan that finds nothing moves neither the search
    // nor "Add material" under the finger.
    WidgetStyle::keepRoomWhenHidden(m_unknown);
    m_column->addWidget(m_unknown);

    m_search = new QLineEdit(column);
    m_search->setObjectName(QStringLiteral("stock-search"));
    m_search->setClearButtonEnabled(true);
    // Also fires when the clear button empties the field, so the full list comes back without a
    // handler of its own.
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_filter.search = text;
        rebuild();
    });
    m_column->addWidget(m_search);

    QList<ChoiceChips::Option> levels;
    for (const std::optional<StockLevel>& level : kLevelChoices)
        levels.append({QString(), levelKey(level)});
    // The index is a position in kLevelChoices: 0 is no level filter, 2 is low.
    m_levels = new ChoiceChips(
        levels, 0, QStringLiteral("level"), [this](int index) { setLevel(kLevelChoices[index]); }, column);
    m_column->addWidget(m_levels);

    auto* actions = new QHBoxLayout;
    m_add = WidgetStyle::button("add-material", nullptr, column);
    connect(m_add, &QPushButton::clicked, this, [this] { openForm(std::nullopt); });
    actions->addWidget(m_add);
    m_import = WidgetStyle::button("import-materials", "outlined", column);
    connect(m_import, &QPushButton::clicked, this, &MaterialsView::openImport);
    actions->addWidget(m_import);
    m_produce = WidgetStyle::button("produce-batch", "outlined", column);
    connect(m_produce, &QPushButton::clicked, this, [this] {
        launchTask(showProduceDialog(this, m_controller.data(), m_locale.locale()), kStockLogTag, this);
    });
    actions->addWidget(m_produce);
    actions->addStretch();
    m_column->addLayout(actions);

    m_empty = WidgetStyle::label(column, "stock-empty");
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setContentsMargins(24, 24, 24, 24);
    m_empty->hide();
    m_column->addWidget(m_empty);
    // The list is built on a reference to the model, so the model has to exist first.
    m_model = new MaterialsModel(this);
    m_list = new MaterialList(*m_model, column);
    connect(m_list, &MaterialList::materialOpened, this, &MaterialsView::openDetail);
    m_list->hide();
    m_column->addWidget(m_list);
    m_column->addStretch();
}

// Replaces whatever the slot holds; null just empties it. Taking an item out of a layout frees
// neither the item nor its widget, so both are deleted. The old field goes at once, so don't call
// this from one of its own signals.
void MaterialsView::setScanField(QWidget* field)
{
    while (QLayoutItem* item = m_scanSlot->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (field)
        m_scanSlot->addWidget(field);
}

// Replaces the former banner, if it still exists, and puts the new one above the summary. Whether
// it shows is decided by the rebuild() at the end, from the rights and the old stock still
// pending.
void MaterialsView::setLegacyBanner(QWidget* banner)
{
    delete m_banner;
    m_banner = banner;
    if (banner)
        m_column->insertWidget(0, banner);
    rebuild();
}

void MaterialsView::restyle(const QString& language)
{
    const VmColors& colors = vm(this);
    const InvStrings strings(language);
    WidgetStyle::setTextStyle(m_kindHint, colors.textMuted, language, VmTextRole::bodySmall);
    WidgetStyle::setTextStyle(m_unknownText, colors.warning, language, VmTextRole::bodyMedium, true);
    WidgetStyle::setTextStyle(m_search, colors.text, language, VmTextRole::bodyLarge);
    m_search->setPlaceholderText(strings(u"search"));
    // The search icon in the theme's colour; the field's clear button stays.
    delete m_searchIcon;
    // addAction() adds a further action on each call; with the former one not deleted first, every
    // restyle would leave one more icon in the field.
    m_searchIcon = m_search->addAction(Icons::icon(IconName::search, colors.textMuted), QLineEdit::LeadingPosition);
    WidgetStyle::setText(m_addWithCode, strings(u"bc_add_with"));
    WidgetStyle::setText(m_add, strings(u"add_material"));
    WidgetStyle::setText(m_produce, strings(u"p_title"));
    m_add->setIcon(Icons::icon(IconName::add, VmColors::readableOn(colors.brand)));
    m_import->setIcon(Icons::icon(IconName::upload, colors.text));
    WidgetStyle::setToolTip(m_import, strings(u"imp_open"));
    QStringList levels;
    // Labels are matched to chips by position, so this walks kLevelChoices just as buildSkeleton()
    // did.
    for (const std::optional<StockLevel>& level : kLevelChoices)
        levels << strings(QString(QStringLiteral("lvl_") + levelKey(level)));
    m_levels->setLabels(levels);
    // The rows take the theme's colours as they paint.
    m_list->viewport()->update();
    // Remembered so that rebuild(), which runs on every keystroke, skips the styling until the
    // language differs or the theme sets the flag again.
    m_styledLanguage = language;
    m_restyle = false;
}

// Safe to repeat, since it derives what it sets from the list, the filter and the unknown code.
// While there is no list, the rights count as missing: the summary and the managers' buttons are
// hidden and the kinds count 0.
void MaterialsView::rebuild()
{
    if (!m_controller)
        return;
    const QString& language = m_locale.locale();
    if (m_restyle || language != m_styledLanguage)
        restyle(language);
    const InvStrings strings(language);
    const VmColors& colors = vm(this);
    const std::optional<StockMaterialList>& list = m_controller->list();
    const bool canManage = list && list->canManage;

    if (m_banner)
        WidgetStyle::setVisible(m_banner, canManage && m_controller->legacy().hasPending());
    WidgetStyle::setVisible(m_summary, list.has_value());
    if (list) {
        // One low material is enough for the error colour. With 0 out and 3 low, both counts are
        // still written, the zero included.
        const bool lacking = list->low + list->out > 0;
        m_summary->setText(lacking ? stock_counts::materialsOut.fill(language, list->out) + QStringLiteral(" · ") +
                                         stock_counts::materialsLow.fill(language, list->low)
                                   : strings(u"summary_ok"));
        WidgetStyle::setTextStyle(m_summary, lacking ? colors.error : colors.success, language, VmTextRole::bodyLarge,
                                  true);
    }

    QStringList kinds;
    const QList<StockMaterial> none;
    const QList<StockMaterial>& items = list ? list->items : none;
    // The counts cover the whole kind, whatever level or search is set, so they stay put while the
    // user types. The isolate keeps the digits in order inside a right-to-left label.
    for (StockKind kind : kStockKinds) {
        kinds << strings(QString(QStringLiteral("kind_") + nameOf(kind))) + QLatin1Char(' ') +
                     ltrIsolate(QString::number(countOfKind(items, kind)));
    }
    m_kinds->setLabels(kinds);
    // The distance from the start of kStockKinds is the chip's index: the third kind gives 2.
    m_kinds->setSelected(int(std::find(kStockKinds.begin(), kStockKinds.end(), m_filter.kind) - kStockKinds.begin()));
    WidgetStyle::setText(m_kindHint, strings(QString(QStringLiteral("kindhint_") + nameOf(m_filter.kind))));

    // The code has its material now (added from the offer, or on another till): it is no longer
    // unknown.
    if (m_unmatched && list && list->byBarcode(*m_unmatched))
        m_unmatched.reset();
    WidgetStyle::setVisible(m_unknown, m_unmatched.has_value());
    WidgetStyle::setText(m_unknownText, strings(u"bc_not_found"));
    // The button sits inside m_unknown, so it appears only when a code is unknown and the user is
    // a manager; others see the text alone.
    WidgetStyle::setVisible(m_addWithCode, canManage);
    m_levels->setSelected(int(kLevelChoices.indexOf(m_filter.level)));
    WidgetStyle::setVisible(m_add, canManage);
    // Needs the right to run stock operations, not to manage, and shows only among the prepared
    // materials.
    WidgetStyle::setVisible(m_produce, list && list->canOps && m_filter.kind == StockKind::prepared);
    WidgetStyle::setVisible(m_import, canManage);

    if (list)
        rebuildList(*list, language);
}

// Shows either the rows or a text in their place. With 5 materials of the kind and a search that
// matches none, the text is "empty_filtered"; with none of the kind at all it is "empty".
void MaterialsView::rebuildList(const StockMaterialList& list, const QString& language)
{
    m_model->show(list.items, m_filter, list.canCost, language);
    const bool none = m_model->rowCount() == 0;
    if (none) {
        const InvStrings strings(language);
        m_empty->setText(strings(countOfKind(list.items, m_filter.kind) > 0 ? u"empty_filtered" : u"empty"));
        WidgetStyle::setTextStyle(m_empty, vm(this).textMuted, language, VmTextRole::bodyLarge);
    }
    // The two are set from one flag, so the text and the list are never both shown.
    WidgetStyle::setVisible(m_empty, none);
    WidgetStyle::setVisible(m_list, !none);
}

// Level and search stay as they are, so the new kind opens under the same filters.
void MaterialsView::setKind(StockKind kind)
{
    m_filter.kind = kind;
    rebuild();
}

void MaterialsView::setLevel(std::optional<StockLevel> level)
{
    m_filter.level = level;
    rebuild();
}

// Called without a code by "Add material" and with the unknown one by the offer. The form also
// receives the kind now shown.
void MaterialsView::openForm(std::optional<QString> barcode)
{
    if (!m_controller)
        return;
    launchTask(showMaterialForm(this, m_controller.data(), m_locale.locale(), std::nullopt, m_filter.kind,
                                std::move(barcode), m_scan),
               kStockLogTag, this);
}

void MaterialsView::openImport()
{
    if (!m_controller)
        return;
    launchTask(showImportDialog(this, m_controller.data(), m_locale.locale(), m_filter.kind, &pickTextFile),
               kStockLogTag, this);
}

void MaterialsView::openDetail(const QString& materialId)
{
    if (!m_controller)
        return;
    launchTask(showMaterialDetail(this, m_controller.data(), m_locale.locale(), materialId, m_scan), kStockLogTag,
               this);
}

void MaterialsView::lookUpCode(const QString& code)
{
    if (code.isEmpty())
        return;
    // The line about the last code speaks of that code only: a new scan takes it away.
    if (m_unmatched) {
        m_unmatched.reset();
        rebuild();
    }
    // Runs as a task: this returns before the answer is known, and the outcome arrives through
    // doLookUp().
    launchTask(doLookUp(code), kStockLogTag, this);
}

// The code is taken by value because the coroutine reads it again after waiting, when the caller's
// string may be gone.
QCoro::Task<> MaterialsView::doLookUp(QString code)
{
    // The view may be closed while the answer is on its way. No member may be touched after the
    // wait until this pointer has been checked.
    QPointer<MaterialsView> self(this);
    QPointer<StockController> controller = m_controller;
    if (!controller)
        co_return;
    const std::optional<StockMaterial> found = co_await controller->findByBarcode(code);
    if (!self || !controller)
        co_return;
    if (!found) {
        m_unmatched = code;
        rebuild();
        co_return;
    }
    // Another lookup may have set an unknown code while this one waited; its line must not stay
    // beside a material that was found.
    m_unmatched.reset();
    rebuild();
    // A material the platform knows but the list does not yet (added on another till): the detail
    // shows it once the list brings it.
    const std::optional<StockMaterialList>& list = controller->list();
    const bool listed = list && std::any_of(list->items.cbegin(), list->items.cend(),
                                            [&found](const StockMaterial& m) { return m.id == found->id; });
    // Not awaited, so the detail opens at once instead of after the refresh. Having no list at all
    // also counts as not listed.
    if (!listed)
        launchTask(controller->refresh(), kStockLogTag, controller);
    co_await showMaterialDetail(this, controller.data(), m_locale.locale(), found->id, m_scan);
}

} // namespace velmora
