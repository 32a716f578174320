/*
 * Builds the widgets of the menu tab once and redraws them in rebuild(), where the controller's
 * changed signal, language and theme changes, the search box, the filter chips and the reorder
 * button all end. The view state sits in m_query, m_filter and m_reorder: a handler stores its
 * value first and then calls rebuild(), which reads the items from the controller, filters and
 * groups them and hands them to the grid. updateVisibleArea() then tells the grid which part of it
 * is in view, and runs again on scrolling and resizing. Adding and editing leave through
 * openEditor(), which pushes a separate screen.
 */
#include "velmora_restaurant/menu/ui/menu_screen.h"

#include "velmora_foundation/core/tasks/clock.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/common_words.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/choice_chips.h"
#include "velmora_foundation/ui/fitted_scroll.h"
#include "velmora_foundation/ui/follow_language_and_theme.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/navigator.h"
#include "velmora_foundation/ui/progress_spinner.h"
#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/menu/domain/menu_log_tag.h"
#include "velmora_restaurant/menu/l10n/menu_texts.h"
#include "velmora_restaurant/menu/state/menu_list_controller.h"
#include "velmora_restaurant/menu/ui/item_edit_screen.h"
#include "velmora_restaurant/menu/ui/menu_grid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

// The switch has no default, so a compiler that warns about unhandled enum values can point at a
// filter added later without a text. The return after it covers values outside the enum.
const UiText& filterText(MenuFilter filter)
{
    switch (filter) {
    case MenuFilter::all:
        return menu_texts::filterAll;
    case MenuFilter::available:
        return menu_texts::filterAvailable;
    case MenuFilter::soldOut:
        return menu_texts::filterSoldOut;
    case MenuFilter::discounted:
        return menu_texts::filterDiscounted;
    case MenuFilter::noImage:
        return menu_texts::filterNoImage;
    }
    return menu_texts::filterAll;
}

// The add button's plus.
QIcon plusIcon(const QColor& color)
{
    QPixmap pixmap(48, 48);
    // The pixels of a new pixmap are undefined until filled. On the 48 by 48 canvas both strokes
    // run from 10 to 38 and cross at (24, 24); the round caps of the 5 wide pen add 2.5 at each
    // end.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, 5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(24, 10), QPointF(24, 38));
    painter.drawLine(QPointF(10, 24), QPointF(38, 24));
    return QIcon(pixmap);
}

QLabel* line(const char* key, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(key));
    label->setWordWrap(true);
    return label;
}

} // namespace

// rebuild() uses the widgets made here without null checks, except m_chips, which it makes itself.
// A new widget that it touches has to be created above the first rebuild() call.
MenuScreen::MenuScreen(MenuListController& controller, LocaleController* locale, QWidget* parent)
    : QWidget(parent), m_menu(&controller), m_locale(locale)
{
    setObjectName(QStringLiteral("menu-screen"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(20, 12, 12, 8);
    m_title = line("menu-title", this);
    m_title->setWordWrap(false);
    m_reorderButton = new QToolButton(this);
    m_reorderButton->setObjectName(QStringLiteral("menu-reorder"));
    m_reorderButton->setAutoRaise(true);
    m_refresh = new QToolButton(this);
    m_refresh->setObjectName(QStringLiteral("menu-refresh"));
    m_refresh->setAutoRaise(true);
    bar->addWidget(m_title, 1);
    bar->addWidget(m_reorderButton);
    bar->addWidget(m_refresh);
    column->addLayout(bar);

    // The spinner, the empty text and the scroll area each have stretch 1 in the column. rebuild()
    // shows exactly one of them, so that one gets all the height under the bar.
    m_spinner = new ProgressSpinner(36, 3, this);
    m_spinner->setObjectName(QStringLiteral("menu-loading"));
    m_empty = line("menu-empty", this);
    m_empty->setAlignment(Qt::AlignCenter);
    column->addWidget(m_spinner, 1, Qt::AlignCenter);
    column->addWidget(m_empty, 1);

    m_scroll = fittedScroll(this, Qt::ScrollBarAsNeeded);
    m_scroll->setObjectName(QStringLiteral("menu-list"));
    // A bar that came and went with the number of cards would change the viewport's width, and
    // with it the width left for the cards, in the middle of a search.
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* holder = new QWidget;
    auto* centring = new QHBoxLayout(holder);
    // Room at the end for the floating bar of narrow windows and the add button, as the other
    // tabs leave, so the last row's switches can be scrolled clear of them.
    centring->setContentsMargins(0, 0, 0, 112);
    m_body = new QWidget(holder);
    // In a holder 1600 wide the body stops at 1400 and the layout leaves 100 free on each side.
    m_body->setMaximumWidth(maxBodyWidth);
    centring->addWidget(m_body);
    auto* body = new QVBoxLayout(m_body);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(10);
    m_error = line("menu-error", m_body);
    m_error->setContentsMargins(MenuGrid::spacing, 0, MenuGrid::spacing, 0);
    m_search = new QLineEdit(m_body);
    m_search->setObjectName(QStringLiteral("menu-search"));
    m_search->setClearButtonEnabled(true);
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_query = text;
        rebuild();
    });
    auto* searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(MenuGrid::spacing, 0, MenuGrid::spacing, 0);
    searchRow->addWidget(m_search);
    m_hint = line("menu-reorder-hint", m_body);
    m_hint->setContentsMargins(MenuGrid::spacing, 0, MenuGrid::spacing, 0);
    m_noResults = line("menu-no-results", m_body);
    m_noResults->setAlignment(Qt::AlignCenter);
    m_grid = new MenuGrid(
        *m_menu, [this](const QString& id) { openEditor(id); }, m_body);
    body->addWidget(m_error);
    body->addLayout(searchRow);
    m_chipsHolder = new QWidget(m_body);
    auto* chipsLayout = new QVBoxLayout(m_chipsHolder);
    chipsLayout->setContentsMargins(MenuGrid::spacing, 0, MenuGrid::spacing, 0);
    body->addWidget(m_chipsHolder);
    body->addWidget(m_hint);
    body->addWidget(m_noResults);
    body->addWidget(m_grid);
    body->addStretch(1);
    m_scroll->setWidget(holder);
    column->addWidget(m_scroll, 1);
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &MenuScreen::updateVisibleArea);

    // In no layout, so that it can float over the list; placeAddButton() gives it its geometry.
    m_add = new QPushButton(this);
    m_add->setObjectName(QStringLiteral("menu-add"));
    m_add->setMinimumHeight(48);
    connect(m_add, &QPushButton::clicked, this, [this] { openEditor({}); });

    connect(m_reorderButton, &QToolButton::clicked, this, [this] {
        m_reorder = !m_reorder;
        rebuild();
    });
    // The controller is the connection's context object, so the connection ends with it and the
    // raw pointer is not used afterwards. The lambda needs nothing from the screen.
    MenuListController* menu = m_menu;
    connect(m_refresh, &QToolButton::clicked, menu, [menu] { launchTask(menu->load(), kMenuLogTag, menu); });
    connect(m_menu, &MenuListController::changed, this, &MenuScreen::rebuild);
    followLanguageAndTheme(this, locale, &MenuScreen::rebuild);

    // Draws what the controller already holds; without this the texts would stay blank until its
    // first changed signal.
    rebuild();
    // On every creation, also with the home's controller.
    launchTask(m_menu->load(), kMenuLogTag, m_menu);
    launchTask(m_menu->loadItemTypes(), kMenuLogTag, m_menu);
}

MenuScreen::~MenuScreen() = default;

QString MenuScreen::language() const
{
    return m_locale ? m_locale->locale() : QStringLiteral("ar");
}

// Works in two parts. The first runs in every state and sets the bar, the add button and which of
// spinner, empty text and list is seen. The second fills the list and is skipped while it is
// hidden, so its widgets keep older contents until the same call that shows them again.
void MenuScreen::rebuild()
{
    if (!m_menu)
        return;
    const MenuListController& menu = *m_menu;
    const QString lang = language();
    const VmColors& colors = vm(this);
    // Set before placeAddButton() runs below, which reads the direction to choose the button's
    // side.
    setLayoutDirection(lang == u"ar" ? Qt::RightToLeft : Qt::LeftToRight);

    WidgetStyle::keepFont(m_title, lang, 22, 800);
    WidgetStyle::keepTextColor(m_title, colors.text);
    m_title->setText(menu_texts::title.pick(lang));
    m_reorderButton->setVisible(menu.items().size() >= 2);
    m_reorderButton->setToolTip((m_reorder ? menu_texts::reorderDone : menu_texts::reorder).pick(lang));
    m_reorderButton->setIcon(Icons::icon(m_reorder ? IconName::check : IconName::swap, colors.text));
    WidgetStyle::setText(m_reorderButton, m_reorderButton->toolTip());
    m_reorderButton->setToolButtonStyle(m_reorder ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
    m_refresh->setToolTip(words::refresh.pick(lang));
    m_refresh->setIcon(Icons::icon(IconName::refresh, colors.text));

    const bool loading = menu.loading();
    // Loading wins over empty: a list that is still being fetched may have no items yet, and must
    // not be announced as an empty menu. The list is hidden while loading even if items are
    // already held.
    const bool empty = !loading && menu.items().isEmpty();
    m_spinner->setVisible(loading);
    m_empty->setVisible(empty);
    m_scroll->setVisible(!loading && !empty);
    // Serves two places: it replaces the empty text when there are no items, and stands above the
    // search box when items are still listed. An empty string means there is no error to show.
    const QString errorText = menuErrorText(lang, menu);
    WidgetStyle::keepFont(m_empty, lang, 15, 500);
    WidgetStyle::keepTextColor(m_empty, errorText.isEmpty() ? colors.textMuted : colors.error);
    m_empty->setText(errorText.isEmpty() ? menu_texts::empty.pick(lang) : errorText);

    WidgetStyle::setText(m_add, menu_texts::addItem.pick(lang));
    m_add->setIcon(plusIcon(colors.navy));
    m_add->setVisible(!loading && menu.error() != MenuError::forbidden && !m_reorder);
    m_add->raise();
    // Comes after the text and icon are set, since the button's size hint depends on both.
    placeAddButton();
    if (loading || empty)
        return;

    m_error->setVisible(!errorText.isEmpty());
    m_error->setText(errorText);
    WidgetStyle::keepFont(m_error, lang, 13, 600);
    WidgetStyle::keepTextColor(m_error, colors.error);
    // Only the widgets are hidden in reorder mode. m_query and m_filter keep their values, so the
    // search and the filter are back as they were when the mode ends.
    m_search->setVisible(!m_reorder);
    m_search->setPlaceholderText(menu_texts::searchHint.pick(lang));
    WidgetStyle::keepFont(m_search, lang, 14, 400);
    // On the first run m_chips is null and the delete does nothing. A tap on a chip also leads
    // back here, but the language is unchanged then, so the chips are not deleted while their own
    // callback is running.
    if (!m_chips || m_chipsLanguage != lang) {
        // Made again for a language: each chip takes the width of its own words.
        delete m_chips;
        m_chipsLanguage = lang;
        m_chips = ChoiceChips::of<MenuFilter>(
            menuFilters(), m_filter, [lang](const MenuFilter& f) { return filterText(f).pick(lang); },
            [this](const MenuFilter& f) {
                m_filter = f;
                rebuild();
            },
            QStringLiteral("menu-filter"), [](const MenuFilter& f) { return menuFilterName(f); }, m_chipsHolder);
        m_chipsHolder->layout()->addWidget(m_chips);
    }
    // The index is looked up in menuFilters(), the list the chips were made from, so positions
    // match.
    m_chips->setSelected(int(menuFilters().indexOf(m_filter)));
    m_chipsHolder->setVisible(!m_reorder);
    m_hint->setVisible(m_reorder);
    m_hint->setText(menu_texts::reorderHint.pick(lang));
    WidgetStyle::keepFont(m_hint, lang, 13, 500);
    WidgetStyle::keepTextColor(m_hint, colors.textMuted);

    // Filter, search and grouping are worked out afresh from the controller on every redraw.
    const QList<MenuItem> shown = shownItems(menu.items(), m_filter, m_query, m_reorder);
    m_noResults->setVisible(shown.isEmpty());
    m_noResults->setText(menu_texts::noResults.pick(lang));
    WidgetStyle::keepFont(m_noResults, lang, 14, 500);
    WidgetStyle::keepTextColor(m_noResults, colors.textMuted);

    MenuGrid::Common common;
    common.language = lang;
    common.reorder = m_reorder;
    common.reordering = menu.reordering();
    // QColor::lightness() runs from 0 to 255, so 128 halves the range: a surface of #202020 gives
    // 32 and counts as dark, white gives 255 and does not.
    common.dark = colors.surface.lightness() < 128;
    common.busyIds = menu.busyIds();
    common.itemTypes = menu.itemTypes();
    m_grid->showGroups(groupByCategory(shown), common);
    // New groups can change what is in view without moving the scroll bar, and valueChanged would
    // not report that.
    updateVisibleArea();
}

void MenuScreen::updateVisibleArea()
{
    // The bar's value is how far the holder has moved up, so this rectangle is in the holder's
    // coordinates. Scrolled by 500, with a viewport 600 high and the grid 120 below the holder's
    // top, it spans 500 to 1100 here and 380 to 980 in the grid.
    const QRect viewport(QPoint(0, m_scroll->verticalScrollBar()->value()), m_scroll->viewport()->size());
    // The viewport's rectangle in the grid's coordinates.
    const QPoint gridTop = m_grid->mapTo(m_scroll->widget(), QPoint(0, 0));
    m_grid->setVisibleArea(viewport.translated(-gridTop));
}

// An empty id, as the add button sends, becomes nullopt and asks the controller for an editor
// without an existing item; any other id is passed on unchanged.
void MenuScreen::openEditor(const QString& itemId)
{
    if (!m_menu)
        return;
    const Clock& clock = Clock::system();
    Navigator::push(
        this, new ItemEditScreen(m_menu->itemEditor(itemId.isEmpty() ? std::nullopt : std::optional(itemId), clock),
                                 m_locale, clock));
}

// Keeps the button 24 from the bottom and from the end side. In a 1000 by 800 window with the
// least size of 140 by 48 it lands at (836, 728), or at (24, 728) right to left. A longer text
// widens it towards the middle.
void MenuScreen::placeAddButton()
{
    const QSize hint = m_add->sizeHint().expandedTo(QSize(140, 48));
    const int x = layoutDirection() == Qt::RightToLeft ? 24 : width() - 24 - hint.width();
    m_add->setGeometry(x, height() - 24 - hint.height(), hint.width(), hint.height());
}

void MenuScreen::resizeEvent(QResizeEvent*)
{
    placeAddButton();
    updateVisibleArea();
    // The body is laid out for the new size after this event: the cards in view are counted again then.
    QMetaObject::invokeMethod(this, &MenuScreen::updateVisibleArea, Qt::QueuedConnection);
}

} // namespace velmora
