/*
 * Builds the counter's row of buttons once and afterwards changes them in place. The constructor
 * makes the buttons and wires their clicks to signals, except for the shift chip, whose click
 * opens a menu with two actions that signal in turn. rebuild() then fills in texts, icons, counts
 * and visibility from the controller's shift, tabs and holds and from the two role flags. The bar
 * does not listen to the controller itself, so its owner has to call rebuild() before first use
 * and after each change of data, language or theme.
 */
#include "velmora_restaurant/counter/ui/pos_top_bar.h"

#include "velmora_foundation/core/text/display_text.h"
#include "velmora_foundation/ui/flow_layout.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/counter/l10n/pos_strings.h"
#include "velmora_restaurant/counter/state/pos_controller.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include <algorithm>

namespace velmora {

namespace {

// An outlined button with an icon and, beside its text, a count shown above 0.
QPushButton* withBadge(const char* key, const char* badgeKey, QLabel** badge, QWidget* parent)
{
    auto* button = WidgetStyle::button(key, "outlined", parent);
    // The button paints its own text and knows nothing of this layout, so the two could overlap;
    // the side padding set in the constructor keeps them apart.
    auto* inside = new QHBoxLayout(button);
    inside->setContentsMargins(0, 0, 6, 0);
    inside->addStretch(1);
    *badge = new QLabel(button);
    (*badge)->setObjectName(QString::fromLatin1(badgeKey));
    (*badge)->setAlignment(Qt::AlignCenter);
    (*badge)->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    (*badge)->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The label lets the mouse through, so a click on the count presses the button beneath it.
    inside->addWidget(*badge, 0, Qt::AlignTop);
    return button;
}

void setBadge(QLabel* badge, qsizetype count, const VmColors& colors)
{
    WidgetStyle::setText(badge, QString::number(count));
    // Starts from the button's font, so the count follows its family and size. The width below is
    // measured with this same bold font, as a lighter one would come out too narrow.
    QFont bold = badge->parentWidget()->font();
    bold.setWeight(QFont::Bold);
    WidgetStyle::keepFont(badge, bold);
    // A pill just round the count: a label's own hint grows with the button's room.
    const int width = QFontMetrics(bold).horizontalAdvance(badge->text()) + 10;
    // Never narrower than it is high: a digit 7 wide gives 17, raised to 20, which makes a circle,
    // while a text 21 wide gives 31.
    badge->setFixedSize(std::max(20, width), 20);
    WidgetStyle::setFill(badge, colors.accent, 10);
    WidgetStyle::keepTextColor(badge, colors.onAccent);
    WidgetStyle::setVisible(badge, count > 0);
}

} // namespace

PosTopBar::PosTopBar(PosController& controller, QWidget* parent) : QWidget(parent), m_controller(controller)
{
    setObjectName(QStringLiteral("pos-top-bar"));
    // Without this attribute a plain QWidget subclass does not paint a background set by a style
    // sheet.
    setAttribute(Qt::WA_StyledBackground);
    auto* flow = new FlowLayout(this, 8, 8);
    flow->setContentsMargins(12, 8, 12, 8);
    m_shiftOpen = WidgetStyle::button("pos-shift-open", nullptr, this);
    m_shiftChip = WidgetStyle::button("pos-shift-chip", "chip", this);
    m_tabs = withBadge("pos-tabs", "pos-tabs-badge", &m_tabsBadge, this);
    m_today = WidgetStyle::button("pos-today", "outlined", this);
    m_holds = withBadge("pos-holds", "pos-holds-badge", &m_holdsBadge, this);
    m_display = WidgetStyle::button("pos-display", "outlined", this);
    m_help = WidgetStyle::button("pos-help", "outlined", this);
    m_z = WidgetStyle::button("pos-z", "outlined", this);
    m_settings = WidgetStyle::button("pos-settings", "outlined", this);
    // The order of this list is the order of the buttons in the row.
    for (QPushButton* button :
         {m_shiftOpen, m_shiftChip, m_tabs, m_today, m_holds, m_display, m_help, m_z, m_settings}) {
        button->setMinimumHeight(44);
        // Reached with Tab but not by a click, so pressing a button leaves the focus in the field
        // where the cashier was typing.
        button->setFocusPolicy(Qt::TabFocus);
        flow->addWidget(button);
    }
    // Room for the count at the button's end.
    for (QPushButton* button : {m_tabs, m_holds})
        button->setStyleSheet(QStringLiteral("padding-right: 30px; padding-left: 30px;"));
    connect(m_shiftOpen, &QPushButton::clicked, this, &PosTopBar::openShiftRequested);
    connect(m_shiftChip, &QPushButton::clicked, this, &PosTopBar::openShiftMenu);
    // Open tabs and today's orders share one signal; the flag tells the receiver which of the two
    // was asked for.
    connect(m_tabs, &QPushButton::clicked, this, [this] { emit ordersRequested(false); });
    connect(m_today, &QPushButton::clicked, this, [this] { emit ordersRequested(true); });
    connect(m_holds, &QPushButton::clicked, this, &PosTopBar::holdsRequested);
    connect(m_display, &QPushButton::clicked, this, &PosTopBar::displayRequested);
    connect(m_help, &QPushButton::clicked, this, &PosTopBar::helpRequested);
    connect(m_z, &QPushButton::clicked, this, &PosTopBar::zReportRequested);
    connect(m_settings, &QPushButton::clicked, this, &PosTopBar::settingsRequested);
}

void PosTopBar::rebuild(const QString& language, bool canTakePayment, bool isManager)
{
    // Kept for openShiftMenu, which makes its texts only when the chip is clicked.
    m_language = language;
    const PosStrings strings(language);
    const VmColors& colors = vm(this);
    const std::optional<PosShift>& shift = m_controller.shift();
    // At most one of these two shows: the open button without a shift, the chip with one, and
    // neither for someone who cannot take payment.
    WidgetStyle::setVisible(m_shiftOpen, canTakePayment && !shift);
    WidgetStyle::setVisible(m_shiftChip, canTakePayment && shift.has_value());
    WidgetStyle::setText(m_shiftOpen, strings(u"shift_open"));
    m_shiftOpen->setIcon(Icons::icon(IconName::lockOpen, colors.onAccent));
    // Without a shift there is no amount to read; the chip keeps its old text, unseen, until the
    // next shift fills it in.
    if (shift) {
        WidgetStyle::setText(m_shiftChip,
                             strings(u"shift") + QStringLiteral(" · ") + money(language, shift->expectedMinor));
        m_shiftChip->setIcon(Icons::icon(IconName::lock, colors.success));
    }
    // The buttons whose text does not depend on the shift. A button added to the bar needs a row
    // here as well as a place in the constructor's list, or it stays without text and icon.
    const struct
    {
        QPushButton* button;
        const char16_t* key;
        IconName icon;
    } labelled[] = {{m_tabs, u"tabs", IconName::receipt},         {m_today, u"today_orders", IconName::history},
                    {m_holds, u"holds", IconName::pause},         {m_display, u"cd_open", IconName::openOutside},
                    {m_help, u"sc_help", IconName::info},         {m_z, u"z_title", IconName::report},
                    {m_settings, u"set_title", IconName::printer}};
    for (const auto& one : labelled) {
        WidgetStyle::setText(one.button, strings(one.key));
        // The colour is drawn into the icon, so a change of theme needs new icons and not just a
        // repaint.
        one.button->setIcon(Icons::icon(one.icon, colors.text));
    }
    setBadge(m_tabsBadge, m_controller.tabs().size(), colors);
    setBadge(m_holdsBadge, m_controller.holds().size(), colors);
    // The widgets exist for every role and are only shown or hidden, so a change of role needs no
    // new bar.
    WidgetStyle::setVisible(m_z, isManager);
    WidgetStyle::setVisible(m_settings, isManager);
}

void PosTopBar::openShiftMenu()
{
    const PosStrings strings(m_language);
    auto* menu = new QMenu(this);
    // A new menu is made on each click. Closing it deletes it, so menus do not pile up as children
    // of the bar.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setObjectName(QStringLiteral("pos-shift-menu"));
    QAction* move = menu->addAction(WidgetStyle::literal(strings(u"cash_move")));
    move->setObjectName(QStringLiteral("pos-cash-move"));
    QAction* close = menu->addAction(WidgetStyle::literal(strings(u"shift_close")));
    close->setObjectName(QStringLiteral("pos-shift-close"));
    connect(move, &QAction::triggered, this, &PosTopBar::cashMoveRequested);
    connect(close, &QAction::triggered, this, &PosTopBar::closeShiftRequested);
    // popup returns at once, which is why the menu lives on the heap and answers through its
    // actions' signals. The point is the chip's lower left corner in screen coordinates, so the
    // menu opens just beneath it.
    menu->popup(m_shiftChip->mapToGlobal(QPoint(0, m_shiftChip->height())));
}

} // namespace velmora
