/*
 * Lets a waiter compose an order: choose a table, find dishes and send the cart, with the result
 * returned to the caller of open(). The TableOrderController holds the state; the fields and chips
 * call it, its changed signal runs rebuild(), and rebuild() writes the widgets from it. Tables,
 * categories and items each keep a list of what they were last drawn from and are made anew when
 * that list differs. A tap on a dish runs addFlow(), which waits for the picker before it adds a
 * line. Once the order is placed, the page pops itself off the navigator.
 */
#include "velmora_restaurant/tables/ui/table_order_page.h"

#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/adopt_child.h"
#include "velmora_foundation/ui/discard_later.h"
#include "velmora_foundation/ui/fitted_scroll.h"
#include "velmora_foundation/ui/flow_layout.h"
#include "velmora_foundation/ui/follow_language_and_theme.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/load_frame.h"
#include "velmora_foundation/ui/navigator.h"
#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/menu/ui/item_type_photo.h"
#include "velmora_restaurant/tables/domain/tables_log_tag.h"
#include "velmora_restaurant/tables/l10n/table_board_strings.h"
#include "velmora_restaurant/tables/state/table_order_controller.h"
#include "velmora_restaurant/tables/ui/table_cart_bar.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>

namespace velmora {

namespace {

// Takes its arguments by value, since they must last in the coroutine while the picker is open.
// The page can be closed during that wait, which the QPointer shows; then, or when the picker
// gives no line, nothing is added. Without a picker a tap does nothing.
QCoro::Task<> addFlow(QPointer<TableOrderPage> page, MenuItem item, QString language, OrderPadLink::PickDish pick)
{
    if (!pick)
        co_return;
    auto picking = pick(page, item, language);
    std::optional<CartLine> line = co_await std::move(picking);
    if (!line || !page)
        co_return;
    page->controller().add(std::move(*line));
}

QPushButton* chip(const QString& key, const QString& text, bool selected, QWidget* parent)
{
    auto* made = WidgetStyle::button(nullptr, "chip", parent);
    made->setObjectName(key);
    WidgetStyle::setText(made, text);
    made->setCheckable(true);
    made->setChecked(selected);
    return made;
}

// A category chip is a choice, not a switch: tapping the chosen one keeps it chosen.
QPushButton* choiceChip(const QString& key, const QString& text, bool selected, QWidget* parent)
{
    QPushButton* made = chip(key, text, selected, parent);
    // clicked arrives after Qt has toggled the chip, so a tap on the chosen one has just unchecked
    // it. A redraw would not put that right: the same category leaves the drawn list equal and the
    // chips untouched. setChecked() does not emit clicked, so this does not loop.
    QObject::connect(made, &QPushButton::clicked, made, [made] { made->setChecked(true); });
    return made;
}

// Later, since the chips change on a tap of one of their own.
void clear(QLayout* layout)
{
    // takeAt() empties the layout at once, so new chips or rows can go in while the old widgets
    // still wait to be discarded.
    while (QLayoutItem* item = layout->takeAt(0)) {
        discardLater(item->widget());
        delete item;
    }
}

} // namespace

TableOrderPage::TableOrderPage(std::unique_ptr<TableOrderController> order, const LocaleController* locale,
                               OrderPadLink::PickDish pickDish, QWidget* parent)
    : TitledPage(nullptr, parent), m_locale(locale), m_pickDish(std::move(pickDish))
{
    setObjectName(QStringLiteral("table-order"));
    m_order = adoptChild(std::move(order), this);
    connect(m_order, &TableOrderController::placed, this, [this](const TableOrderResult& result) {
        m_result = result;
        Navigator::pop(this);
    });

    m_frame = new LoadFrame({.messageSpacing = -1}, this);
    m_frame->setKeys(QString(), QStringLiteral("to-failed"), QStringLiteral("to-retry"));
    // The button beside the failure message runs the same load as the end of this constructor.
    connect(m_frame, &LoadFrame::buttonClicked, m_order, &TableOrderController::load);

    auto* loaded = new QWidget(m_frame);
    auto* loadedColumn = new QVBoxLayout(loaded);
    loadedColumn->setContentsMargins(0, 0, 0, 0);
    loadedColumn->setSpacing(0);
    auto* scroll = fittedScroll(loaded, Qt::ScrollBarAsNeeded);
    auto* content = new QWidget(scroll);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(10);
    m_tableHeading = WidgetStyle::label(content, "to-table-heading");
    column->addWidget(m_tableHeading);
    m_tables = new QWidget(content);
    m_tablesFlow = new FlowLayout(m_tables);
    m_tablesFlow->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_tables);
    m_tableNumber = new QLineEdit(content);
    m_tableNumber->setObjectName(QStringLiteral("to-table-number"));
    m_tableNumber->setMaxLength(TableOrderController::maxTableNumberLength);
    // textEdited leaves out setText(), so the number that rebuild() writes is not sent back to the
    // controller as typing.
    connect(m_tableNumber, &QLineEdit::textEdited, m_order, &TableOrderController::setTableNumber);
    column->addWidget(m_tableNumber);
    m_search = new QLineEdit(content);
    m_search->setObjectName(QStringLiteral("to-search"));
    m_search->addAction(Icons::icon(IconName::search, vm(this).textMuted), QLineEdit::LeadingPosition);
    connect(m_search, &QLineEdit::textEdited, m_order, &TableOrderController::setSearch);
    column->addWidget(m_search);
    m_categories = new QWidget(content);
    m_categoriesFlow = new FlowLayout(m_categories);
    m_categoriesFlow->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_categories);
    m_items = new QWidget(content);
    m_itemsColumn = new QVBoxLayout(m_items);
    m_itemsColumn->setContentsMargins(0, 0, 0, 0);
    m_itemsColumn->setSpacing(4);
    column->addWidget(m_items);
    column->addStretch(1);
    scroll->setWidget(content);
    loadedColumn->addWidget(scroll, 1);
    m_cart = new TableCartBar(*m_order, loaded);
    loadedColumn->addWidget(m_cart);
    m_frame->setContent(loaded);
    setBody(m_frame);

    connect(m_order, &TableOrderController::changed, this, &TableOrderPage::rebuild);
    followLanguageAndTheme(this, m_locale, &TableOrderPage::redrawAll);
    // Loading starts last, when changed is already connected and the widgets that rebuild() writes
    // exist.
    m_order->load();
}

TableOrderPage::~TableOrderPage() = default;

QCoro::Task<std::optional<TableOrderResult>> TableOrderPage::open(QWidget* from,
                                                                  std::unique_ptr<TableOrderController> order,
                                                                  const LocaleController* locale,
                                                                  OrderPadLink::PickDish pickDish)
{
    auto* page = new TableOrderPage(std::move(order), locale, std::move(pickDish));
    // The page is gone once closed: its outcome is kept here as it leaves.
    auto outcome = std::make_shared<std::optional<TableOrderResult>>();
    // The lambda and this coroutine share the optional, so it outlives the page. A page closed
    // without a placed order leaves it empty, and the caller gets nullopt.
    connect(page->m_order, &TableOrderController::placed, page,
            [outcome](const TableOrderResult& result) { *outcome = result; });
    Navigator::push(from, page);
    auto closing = Navigator::closed(page);
    // The page may be deleted by the time this resumes, so the pointer is not used below.
    co_await std::move(closing);
    co_return *outcome;
}

QString TableOrderPage::language() const
{
    return m_locale ? m_locale->locale() : QStringLiteral("ar");
}

void TableOrderPage::addItem(const MenuItem& item)
{
    launchTask(addFlow(this, item, language(), m_pickDish), kTablesLogTag, this);
}

// Language and theme are not part of the drawn lists, so equal lists would keep chips and rows in
// the old words and colours. Clearing them is enough: each newly made list has at least one entry,
// even without tables, categories or items, and so differs from an empty one.
void TableOrderPage::redrawAll()
{
    m_drawnTables.clear();
    m_drawnCategories.clear();
    m_drawnItems.clear();
    m_cart->redrawAll();
    rebuild();
}

void TableOrderPage::rebuild()
{
    const QString lang = language();
    const TableBoardStrings t(lang);
    const VmColors& colors = vm(this);
    // Set before the early returns, so the title also follows the language while loading and after
    // a failure.
    setTitle(t(u"to_title"));
    // While loading or after a failure the content and its drawn lists are left as they were; the
    // next rebuild that gets past these checks compares against them.
    if (m_order->loading()) {
        m_frame->showLoading();
        return;
    }
    if (m_order->loadFailed()) {
        m_frame->showMessage(t(u"err_network"), lang, t(u"retry"));
        return;
    }
    m_frame->showContent();
    WidgetStyle::setText(m_tableHeading, t(u"to_table"));
    WidgetStyle::setTextStyle(m_tableHeading, colors.text, lang, VmTextRole::titleSmall, true);
    rebuildTables(lang);
    // Written only on a difference, so the cursor does not jump while the user types. It differs
    // when the controller changed the number by itself.
    if (m_tableNumber->text() != m_order->tableNumber())
        m_tableNumber->setText(m_order->tableNumber());
    m_tableNumber->setPlaceholderText(t(u"to_table_manual"));
    m_search->setPlaceholderText(t(u"search_hint"));
    rebuildCategories(lang);
    rebuildItems(lang);
    m_cart->rebuild(lang);
}

void TableOrderPage::rebuildTables(const QString& lang)
{
    // The first entry is the chosen table, or a line break when none is chosen, which sets it
    // apart from a label on one line. With table 4 chosen and its tab open, and table 5 without
    // one, the list is "4", "4+", "5"; choosing 5 changes the first entry and redraws the chips.
    QStringList drawn{m_order->chosenTable().value_or(QStringLiteral("\n"))};
    for (const TableChoice& choice : m_order->choices())
        drawn << choice.label + (choice.hasOpenTab ? QStringLiteral("+") : QString());
    if (drawn == m_drawnTables)
        return;
    m_drawnTables = drawn;
    clear(m_tablesFlow);
    const TableBoardStrings t(lang);
    const VmColors& colors = vm(this);
    for (const TableChoice& choice : m_order->choices()) {
        const QString text =
            choice.hasOpenTab ? choice.label + QStringLiteral(" · ") + t(u"to_open_tab") : choice.label;
        auto* made =
            chip(QStringLiteral("to-table-") + choice.label, text, m_order->chosenTable() == choice.label, m_tables);
        if (choice.hasOpenTab)
            made->setIcon(Icons::icon(IconName::receipt, colors.text));
        // The lambda needs its own copy of the label, since the tap comes long after this loop and
        // its reference have ended.
        const QString label = choice.label;
        TableOrderController* order = m_order;
        connect(made, &QPushButton::clicked, order, [order, label] { order->toggleTable(label); });
        m_tablesFlow->addWidget(made);
    }
}

void TableOrderPage::rebuildCategories(const QString& lang)
{
    const QStringList categories = m_order->categories();
    QStringList drawn = categories;
    // The chosen category is part of the list so that a new choice redraws the chips, which is how
    // the one chosen before loses its check.
    drawn << m_order->category().value_or(QStringLiteral("\n"));
    if (drawn == m_drawnCategories)
        return;
    m_drawnCategories = drawn;
    clear(m_categoriesFlow);
    const TableBoardStrings t(lang);
    TableOrderController* order = m_order;
    // An empty optional stands for no chosen category; it checks this chip and leaves the others
    // unchecked.
    auto* all = choiceChip(QStringLiteral("to-cat-all"), t(u"all_cats"), !m_order->category(), m_categories);
    connect(all, &QPushButton::clicked, order, [order] { order->setCategory(std::nullopt); });
    m_categoriesFlow->addWidget(all);
    for (const QString& category : categories) {
        // Named as the first item of the category names it.
        QString text = category;
        // The first match is enough, and a category that no item carries keeps its key as the
        // text.
        for (const MenuItem& item : m_order->items()) {
            if (item.category == category) {
                text = item.categoryLabel(lang);
                break;
            }
        }
        auto* made =
            choiceChip(QStringLiteral("to-cat-") + category, text, m_order->category() == category, m_categories);
        connect(made, &QPushButton::clicked, order, [order, category] { order->setCategory(category); });
        m_categoriesFlow->addWidget(made);
    }
}

void TableOrderPage::rebuildItems(const QString& lang)
{
    // Rows are compared by the ids shown and the number of item types. Two dishes before the
    // catalogue comes give "a", "b", "0"; with twelve types there it is "a", "b", "12", so the
    // rows are drawn again with their pictures.
    const QList<MenuItem> visible = m_order->visible(lang);
    QStringList drawn;
    for (const MenuItem& item : visible)
        drawn << item.id;
    // The catalogue of item types, when it comes, changes the pictures.
    drawn << QString::number(m_order->itemTypes().size());
    if (drawn == m_drawnItems)
        return;
    m_drawnItems = drawn;
    clear(m_itemsColumn);
    const VmColors& colors = vm(this);
    for (const MenuItem& item : visible) {
        QPushButton* row = WidgetStyle::variant("tile", m_items);
        row->setObjectName(QStringLiteral("to-item-") + item.id);
        row->setCursor(Qt::PointingHandCursor);
        row->setFlat(true);
        // The photo's 56 pixels and the margins of 6 above and below add up to 68.
        row->setMinimumHeight(68);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(4, 6, 4, 6);
        auto* fallback = new QLabel;
        fallback->setPixmap(Icons::pixmap(IconName::cloche, colors.textMuted, 32, devicePixelRatioF()));
        fallback->setAlignment(Qt::AlignCenter);
        // The item's photo, else its type's picture, as on the counter's tiles.
        QWidget* photo = ItemTypePhoto::forItem(item, m_order->itemTypes(), fallback, row);
        photo->setFixedSize(56, 56);
        layout->addWidget(photo);
        auto* name = new QLabel(item.nameIn(lang), row);
        name->setWordWrap(true);
        name->setMaximumHeight(name->fontMetrics().lineSpacing() * 2 + 4);
        WidgetStyle::setTextStyle(name, colors.text, lang, VmTextRole::bodyLarge);
        layout->addWidget(name, 1);
        auto* add = new QLabel(row);
        add->setPixmap(Icons::pixmap(IconName::add, colors.link, 22, devicePixelRatioF()));
        layout->addWidget(add);
        // These parts cover the row's button; letting the mouse through them makes a tap on the
        // photo or the name press the row.
        for (QWidget* part : {static_cast<QWidget*>(photo), static_cast<QWidget*>(name), static_cast<QWidget*>(add)})
            part->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The list of visible items ends with this method, so the row keeps its own copy of the
        // dish for a later tap; addItem() then copies it again into the coroutine.
        const MenuItem picked = item;
        connect(row, &QPushButton::clicked, this, [this, picked] { addItem(picked); });
        m_itemsColumn->addWidget(row);
    }
}

} // namespace velmora
