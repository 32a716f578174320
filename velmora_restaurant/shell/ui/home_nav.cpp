/*
 * Draws the home's navigation in two forms, a sidebar and a floating bar, and a small badge with
 * the connection dot. Both forms are fed through set(), which compares the new tabs, mark and
 * language with the last ones and then does nothing, refreshes the items in place or builds them
 * anew. The items paint themselves from the Dest they hold. A click only emits the tab's position
 * in the list given to set(); the mark moves when the owner calls set() again with the new
 * selection.
 */
#include "velmora_restaurant/shell/ui/home_nav.h"

#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/text_table.h"
#include "velmora_foundation/ui/fitted_scroll.h"
#include "velmora_foundation/ui/restaurant_logo.h"
#include "velmora_foundation/ui/start_aligned.h"
#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/shell/l10n/shell_texts.h"
#include "velmora_restaurant/shell/ui/connection_dot_inline.h"
#include "velmora_restaurant/shop/ui/shop_formatting.h"

#include <QAbstractButton>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace velmora {

namespace {

// Fixed colours, not read from the theme: the sidebar and the marks look the same whichever theme
// is on.
const QColor kNavy = QColor::fromRgba(0xFF16254F);
const QColor kAccent = QColor::fromRgba(0xFFD93A2B);
const QColor kBrand = QColor::fromRgba(0xFFFDC218);

// One navigation item: its label, and its badge pill when the count is above 0 (in the floating
// bar, on items that are not current).
class NavItem : public QAbstractButton
{
public:
    enum class Form { side, floating };

    NavItem(Form form, const Dest& dest, bool current, VmScript script, QWidget* parent)
        : QAbstractButton(parent), m_form(form), m_dest(dest), m_current(current)
    {
        setObjectName((form == Form::side ? QStringLiteral("side-") : QStringLiteral("nav-")) + toName(dest.tab));
        WidgetStyle::setText(this, dest.label);
        // The mark comes from m_current, not from a checked state, so a click by itself changes
        // nothing on the item.
        setCheckable(false);
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(dest.label);
        // Marked as selected for assistive technology.
        setAccessibleDescription(current ? QStringLiteral("selected") : QString());
        setFont(VmFonts::font(VmTextSpec{form == Form::side ? 15.0 : 13.0, 1.2, 700, std::nullopt}, script));
        setMinimumHeight(44);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    // The same tab with a new count or mark: drawn again, not made again.
    void refresh(const Dest& dest, bool current)
    {
        if (dest == m_dest && current == m_current)
            return;
        // The button's text and accessible name are not touched: refresh() is for items whose
        // label stayed the same, which sameTabs() has established before.
        m_dest = dest;
        m_current = current;
        setAccessibleDescription(current ? QStringLiteral("selected") : QString());
        update();
    }

    QSize sizeHint() const override
    {
        const QFontMetrics metrics(font());
        // The badge is not counted in: a label 60 pixels wide asks for 108 with or without one.
        // When the pill leaves too little room, paintEvent() elides the label.
        return {metrics.horizontalAdvance(WidgetStyle::shownText(this)) + 48, 44};
    }
    // Narrower than most labels on purpose of layout: items may shrink to this width, and the
    // label is then cut with an ellipsis instead of widening the window.
    QSize minimumSizeHint() const override { return {24, 44}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const VmColors& colors = vm(this);
        const QRectF box = QRectF(rect()).adjusted(2, 2, -2, -2);
        QColor fg;
        if (m_form == Form::side) {
            if (m_current) {
                painter.setPen(Qt::NoPen);
                painter.setBrush(kAccent);
                painter.drawRoundedRect(box, 12, 12);
            }
            fg = Qt::white;
        } else {
            if (m_current) {
                painter.setPen(Qt::NoPen);
                painter.setBrush(kAccent);
                painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
                fg = Qt::white;
            } else {
                fg = colors.textMuted;
            }
        }
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        QRect textBox = rect().adjusted(12, 0, -12, 0);
        if (m_dest.badge > 0 && (m_form == Form::side || !m_current)) {
            const QString count = ltrIsolate(QString::number(m_dest.badge));
            QFont badgeFont = font();
            badgeFont.setPixelSize(12);
            const QFontMetrics metrics(badgeFont);
            // At least 22 wide, so that a short count still gets a rounded pill: text of 8 pixels
            // gives 22, text of 20 gives 32.
            const int w = qMax(22, metrics.horizontalAdvance(QString::number(m_dest.badge)) + 12);
            const int h = 20;
            QRect pill(0, (height() - h) / 2, w, h);
            // In the floating bar the pill sits near the top corner and may overlap the label's
            // box; in the sidebar it is centred, 12 pixels from the top of an item 44 high.
            if (m_form == Form::floating)
                pill.moveTop(4);
            // Painter coordinates are not mirrored by the layout direction, so the pill's side is
            // chosen by hand: the left edge in right-to-left languages, the right edge otherwise.
            if (rtl)
                pill.moveLeft(m_form == Form::side ? 12 : 4);
            else
                pill.moveRight(width() - (m_form == Form::side ? 12 : 4));
            painter.setPen(Qt::NoPen);
            // The sidebar is navy in both themes: its count is navy on a white pill.
            painter.setBrush(m_form == Form::side ? QColor(Qt::white) : kAccent);
            painter.drawRoundedRect(pill, h / 2.0, h / 2.0);
            painter.setPen(m_form == Form::side ? kNavy : QColor(Qt::white));
            painter.setFont(badgeFont);
            painter.drawText(pill, Qt::AlignCenter, QString::number(m_dest.badge));
            if (m_form == Form::side)
                textBox.adjust(rtl ? w + 8 : 0, 0, rtl ? 0 : -(w + 8), 0);
        }
        painter.setPen(fg);
        painter.setFont(font());
        // Elided only now, as the width depends on whether a pill was drawn.
        const QString shown =
            QFontMetrics(font()).elidedText(WidgetStyle::shownText(this), Qt::ElideRight, textBox.width());
        const int align = (m_form == Form::side ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter;
        painter.drawText(textBox, align, shown);
    }

private:
    Form m_form;
    Dest m_dest;
    bool m_current;
};

void clearLayout(QLayout* layout)
{
    // takeAt() hands the item over, so both it and its widget are deleted here. A stretch has no
    // widget, and deleting null does nothing.
    while (QLayoutItem* item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

// Whether `now` lists the very tabs of `before`, under the same names and in the same order: the
// items then stay, and only their counts and marks change.
bool sameTabs(const QList<Dest>& before, const QList<Dest>& now)
{
    // With both ends given, lists of different lengths compare as unequal. Badges are left out on
    // purpose: a new count alone must not rebuild the items.
    return std::equal(before.begin(), before.end(), now.begin(), now.end(),
                      [](const Dest& a, const Dest& b) { return a.tab == b.tab && a.label == b.label; });
}

// The tab marked in `dests`, if any.
std::optional<HomeTab> currentTab(const QList<Dest>& dests, std::optional<int> selected)
{
    // The index is not checked: it must lie within `dests`. Turning it into a tab here lets the
    // mark survive the sidebar's reordering.
    return selected ? std::optional(dests[*selected].tab) : std::nullopt;
}

// Gives the items of `layout` (in its order; a stretch holds none) the counts and marks of `shown`,
// the tabs they were made for.
void refreshItems(QLayout* layout, const QList<Dest>& shown, std::optional<HomeTab> current)
{
    qsizetype next = 0;
    for (int i = 0; i < layout->count() && next < shown.size(); ++i) {
        // `next` moves on only at a navigation item, so a stretch does not shift the pairing.
        // Items and tabs are matched by place alone, which is why `shown` must be in the layout's
        // order.
        if (auto* item = dynamic_cast<NavItem*>(layout->itemAt(i)->widget())) {
            item->refresh(shown[next], current == shown[next].tab);
            ++next;
        }
    }
}

} // namespace

// ---- Sidebar ----

Sidebar::Sidebar(LocaleController* locale, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("sidebar"));
    setFixedWidth(width);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 16, 12, 16);
    column->setSpacing(12);

    auto* header = new QHBoxLayout;
    header->setSpacing(10);
    auto* logo = new RestaurantLogo(40, Qt::white, this);
    logo->setObjectName(QStringLiteral("side-logo"));
    header->addWidget(logo);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(0);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("side-title"));
    m_subtitle = new QLabel(this);
    titles->addWidget(m_title);
    titles->addWidget(m_subtitle);
    header->addLayout(titles, 1);
    column->addLayout(header);

    auto* scroll = fittedScroll(this);
    m_items = scrolledColumn(scroll, QMargins(), 4);
    m_items->addStretch();
    WidgetStyle::seeThrough(scroll);
    column->addWidget(scroll, 1);

    m_status = new QWidget(this);
    m_status->setObjectName(QStringLiteral("side-connection"));
    // White at 31 of 255, about 12 percent, which lightens the navy behind it.
    WidgetStyle::setFill(m_status, QColor(255, 255, 255, 31), 12);
    auto* status = new QHBoxLayout(m_status);
    status->setContentsMargins(12, 10, 12, 10);
    // Starts as online until the first set() gives the real state.
    m_dot = new ConnectionDotInline(true, locale, m_status);
    m_statusText = new QLabel(m_status);
    m_statusText->setObjectName(QStringLiteral("side-connection-text"));
    status->addWidget(m_dot);
    status->addWidget(m_statusText, 1);
    column->addWidget(m_status);
}

void Sidebar::set(const QString& language, const QString& title, bool online, const QList<Dest>& dests,
                  std::optional<int> selected)
{
    const VmScript script = scriptOf(language);
    QFont titleFont = VmFonts::font(VmTextSpec{16, 1.2, 700, std::nullopt}, script);
    WidgetStyle::keepFont(m_title, titleFont);
    WidgetStyle::keepTextColor(m_title, Qt::white);
    // The room left for the title: 24 for the column's two side margins of 12, and 50 for the
    // logo's 40 with the header's spacing of 10. The tooltip keeps the full name when the fitted
    // one is shorter.
    WidgetStyle::setText(m_title, m_titleFit.fit(title, titleFont, width - 24 - 50));
    WidgetStyle::setToolTip(m_title, title);
    WidgetStyle::keepFont(m_subtitle, VmFonts::font(VmTextSpec{12, 1.2, 400, std::nullopt}, script));
    WidgetStyle::keepTextColor(m_subtitle, QColor(255, 255, 255, 179));
    m_subtitle->setText(shell_texts::velmoraFood.pick(language));
    // The restaurant's name and the brand come in any script: they keep the start of the line.
    alignToStart(m_title, language);
    alignToStart(m_subtitle, language);

    const QColor dot = online ? kBrand : QColor(Qt::white);
    m_dot->setOnline(online);
    WidgetStyle::keepFont(m_statusText, VmFonts::font(VmTextSpec{13, 1.2, 700, std::nullopt}, script));
    WidgetStyle::keepTextColor(m_statusText, dot);
    m_statusText->setText(online ? shop_texts::connected.pick(language) : shop_texts::offline.pick(language));

    // Comes after the title and the connection line, which are not part of this comparison: a new
    // name or a lost connection shows even when the tabs are unchanged.
    if (dests == m_dests && selected == m_selected && language == m_language)
        return;
    // Must be worked out before the members below are overwritten. A new language rebuilds even
    // under equal labels, since an item's font is chosen for its script when it is made.
    const bool sameItems = language == m_language && sameTabs(m_dests, dests);
    m_dests = dests;
    m_selected = selected;
    m_language = language;
    const std::optional<HomeTab> current = currentTab(dests, selected);
    const QList<Dest> ordered = sidebarOrder(dests);
    if (sameItems) {
        // Takes the sidebar's order, not that of `dests`, because the items were laid out in it.
        refreshItems(m_items, ordered, current);
        return;
    }
    clearLayout(m_items);
    for (const Dest& dest : ordered) {
        auto* item = new NavItem(NavItem::Form::side, dest, current == dest.tab, script, this);
        // The signal carries the place in `dests`, not in the sidebar: if A, B, C are shown as C,
        // A, B, the first item emits 2. The number stays right for the item's lifetime, as a
        // change of tabs or of their order in `dests` makes new items.
        const int position = *indexOf(dests, dest.tab);
        // `this->` is needed: the parameter `selected` hides the signal of the same name.
        connect(item, &QAbstractButton::clicked, this, [this, position] { emit this->selected(position); });
        m_items->addWidget(item);
        // Shown now rather than on the next turn of the event loop.
        item->show();
    }
    // clearLayout() took the old stretch away with the items; without a new one they would spread
    // over the column's height.
    m_items->addStretch();
}

void Sidebar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), kNavy);
}

// ---- FloatingNav ----

FloatingNav::FloatingNav(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("floating-nav"));
    setFixedHeight(height);
    m_items = new QHBoxLayout(this);
    m_items->setContentsMargins(8, 8, 8, 8);
    m_items->setSpacing(4);
    auto* shadow = new QGraphicsDropShadowEffect(this);
    const VmColors& colors = vm(this);
    if (!colors.shadowLarge.isEmpty()) {
        // A widget holds a single graphics effect, so only the first of the theme's shadows is
        // used. With none listed, the effect keeps its own defaults.
        const VmShadow& s = colors.shadowLarge.first();
        shadow->setColor(s.color);
        shadow->setOffset(s.offset);
        shadow->setBlurRadius(s.blurRadius);
    }
    setGraphicsEffect(shadow);
}

void FloatingNav::set(const QString& language, const QList<Dest>& dests, std::optional<int> selected)
{
    // m_built tells the first call from a repeat: before it, the members hold initial values that
    // the arguments could happen to equal.
    if (m_built && dests == m_dests && selected == m_selected && language == m_language)
        return;
    const bool sameItems = m_built && language == m_language && sameTabs(m_dests, dests);
    m_language = language;
    m_built = true;
    m_dests = dests;
    m_selected = selected;
    const std::optional<HomeTab> current = currentTab(dests, selected);
    if (sameItems) {
        refreshItems(m_items, dests, current);
        return;
    }
    clearLayout(m_items);
    for (int i = 0; i < dests.size(); ++i) {
        auto* item = new NavItem(NavItem::Form::floating, dests[i], current == dests[i].tab, scriptOf(language), this);
        // Here the items follow the order of `dests`, so the loop's index is already the position
        // to emit.
        connect(item, &QAbstractButton::clicked, this, [this, i] { emit this->selected(i); });
        // Equal stretch for each tab, so that spare width is shared evenly whatever the labels'
        // lengths.
        m_items->addWidget(item, 1);
        item->show();
    }
}

void FloatingNav::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(vm(this).surface);
    // Only the rounded shape is filled; the corners stay clear, and the drop shadow follows the
    // painted outline, not the widget's rectangle.
    painter.drawRoundedRect(QRectF(rect()), 30, 30);
}

// ---- ConnectionBadge ----

ConnectionBadge::ConnectionBadge(LocaleController* locale, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("connection-dot"));
    setFixedSize(22, 22);
    // Clicks on the badge go through to the widget beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* center = new QHBoxLayout(this);
    center->setContentsMargins(0, 0, 0, 0);
    m_dot = new ConnectionDotInline(true, locale, this);
    center->addWidget(m_dot, 0, Qt::AlignCenter);
}

void ConnectionBadge::setOnline(bool online)
{
    m_dot->setOnline(online);
}

void ConnectionBadge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(vm(this).surface);
    // A disc in the surface colour, 22 pixels across, sets the dot in its middle apart from
    // whatever the badge lies on.
    painter.drawEllipse(QRectF(rect()));
}

} // namespace velmora
