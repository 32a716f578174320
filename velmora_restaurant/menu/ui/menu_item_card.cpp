/*
 * Draws one menu item as a card and hands its switch and move taps to the menu list controller.
 * update() is the way in for data: it compares the new inputs with the last ones, sets texts and
 * controls, and calls rebuildPhoto() only when something the photo area draws from has changed.
 * placePhoto() does the geometry of that area and runs after a rebuild and on each resize. The
 * click handlers read m_inputs at the moment of the tap, so they act on the item shown last, and
 * the result of an action appears with a later update().
 */
#include "velmora_restaurant/menu/ui/menu_item_card.h"

#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/common_words.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/start_aligned.h"
#include "velmora_foundation/ui/style_kinds.h"
#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/menu/domain/item_type_icon.h"
#include "velmora_restaurant/menu/domain/menu_log_tag.h"
#include "velmora_restaurant/menu/l10n/menu_texts.h"
#include "velmora_restaurant/menu/l10n/price_summary.h"
#include "velmora_restaurant/menu/state/menu_list_controller.h"
#include "velmora_restaurant/menu/ui/item_type_photo.h"
#include "velmora_restaurant/menu/ui/menu_switch.h"
#include "velmora_restaurant/menu/ui/tap_area.h"
#include "velmora_restaurant/menu/ui/type_glyph_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

// The controller records and shows the outcome of a switch or a move; nobody waits for it here.
QCoro::Task<> settle(QCoro::Task<bool> action)
{
    // Waits for the action to end and drops its bool, so toggle() and move() both launch a task
    // without a result.
    co_await std::move(action);
}

QIcon arrowIcon(bool up, const QColor& color)
{
    QPixmap pixmap(48, 48);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, 4.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Both arrows share the shaft from 10 to 38; only the head differs. Up has its tip at 10 and
    // its wings end at 22, down has its tip at 38 and its wings end at 26, so each head is 12
    // pixels high.
    const qreal tip = up ? 10 : 38;
    const qreal base = up ? 22 : 26;
    painter.drawLine(QPointF(24, 10), QPointF(24, 38));
    painter.drawLine(QPointF(24, tip), QPointF(12, base));
    painter.drawLine(QPointF(24, tip), QPointF(36, base));
    return QIcon(pixmap);
}

// A pill of one line that shortens its text with an ellipsis when the photo is too narrow. It
// paints itself: a style sheet per badge would restyle the card each time.
class Badge : public QLabel
{
public:
    Badge(const QString& text, QColor background, QColor ink, QWidget* parent)
        : QLabel(parent), m_full(text), m_background(background), m_ink(ink)
    {
        // The whole text goes in first, so the size hint asked for before the first resize
        // measures the unshortened badge.
        setText(text);
        setToolTip(text);
        setContentsMargins(8, 1, 8, 1);
    }

protected:
    void resizeEvent(QResizeEvent*) override
    {
        // Cuts from m_full, not from the text shown, so an ellipsis is never shortened again. The
        // 16 are the left and right margins of 8 set in the constructor.
        const QString shown = fontMetrics().elidedText(m_full, Qt::ElideRight, width() - 16);
        setProperty("elided", shown != m_full);
        setText(shown);
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_background);
        // Half the height as radius gives fully round ends at any font size.
        const qreal radius = height() / 2.0;
        painter.drawRoundedRect(QRectF(rect()), radius, radius);
        painter.setPen(m_ink);
        painter.setFont(font());
        painter.drawText(contentsRect(), Qt::AlignCenter, text());
    }

private:
    QString m_full;
    QColor m_background;
    QColor m_ink;
};

QLabel* badge(const QString& key, const QString& text, const QColor& background, const QColor& ink,
              const QString& language, QWidget* parent)
{
    auto* label = new Badge(text, background, ink, parent);
    label->setObjectName(key);
    WidgetStyle::keepFont(label, language, 11, 700);
    return label;
}

// The transparent press area over the photo that opens the item.
class OpenArea : public QAbstractButton
{
public:
    explicit OpenArea(QWidget* parent) : QAbstractButton(parent) { setCursor(Qt::PointingHandCursor); }

protected:
    // QAbstractButton leaves painting to its subclasses; painting nothing lets the photo show
    // through while the button still takes the clicks.
    void paintEvent(QPaintEvent*) override {}
};

// The soft-yellow box of an item without photo: its initial, the menu glyph for combos and
// unnamed items, or the glyph of its type.
QWidget* placeholder(const MenuItem& item, const QString& language, const VmColors& colors, QWidget* parent)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("photo-placeholder-") + item.id);
    // A plain child widget does not fill its background by itself; without this the palette colour
    // would not appear.
    box->setAutoFillBackground(true);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Window, colors.brandSoft);
    box->setPalette(palette);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    // Trimmed, so a name of spaces counts as empty and takes the glyph; the branch that reads the
    // first code point then has at least one.
    const QString name = item.nameIn(language).trimmed();
    // A type other than "other" wins, even for a combo. Without one, a combo or nameless item gets
    // the "other" glyph, and the rest show their initial.
    const bool typed = item.itemType && *item.itemType != u"other";
    if (typed) {
        layout->addWidget(new TypeGlyphView(itemTypeIcon(*item.itemType), colors.text, box));
    } else if (item.isCombo() || name.isEmpty()) {
        layout->addWidget(new TypeGlyphView(itemTypeIcon(u"other"), colors.text, box));
    } else {
        auto* initial = new QLabel(box);
        initial->setObjectName(QStringLiteral("photo-initial-") + item.id);
        // The first code point, so a letter outside the basic plane stays whole.
        const QList<uint> points = name.toUcs4();
        initial->setText(QString::fromUcs4(reinterpret_cast<const char32_t*>(points.constData()), 1));
        initial->setAlignment(Qt::AlignCenter);
        WidgetStyle::keepFont(initial, language, 44, 800);
        WidgetStyle::keepTextColor(initial, colors.text);
        layout->addWidget(initial);
    }
    return box;
}

} // namespace

// Builds the lasting parts once, still without content: texts, icons and object names come with
// the first update(). The photo, veil and badges are made by rebuildPhoto(), the move buttons by
// buildMoveRow().
MenuItemCard::MenuItemCard(MenuListController& menu, std::function<void(const QString&)> onOpen, QWidget* parent)
    : QWidget(parent), m_menu(&menu), m_onOpen(std::move(onOpen))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 8);
    column->setSpacing(4);

    m_photoBox = new QWidget(this);
    column->addWidget(m_photoBox);

    // Made once and kept through each photo rebuild, so its connection lasts; rebuildPhoto() moves
    // it into the photo box.
    m_open = new OpenArea(this);
    connect(m_open, &QAbstractButton::clicked, this, [this] {
        if (m_onOpen && !m_inputs.reorder)
            m_onOpen(m_inputs.item.id);
    });

    m_name = new QLabel(this);
    m_name->setContentsMargins(10, 4, 10, 0);
    m_price = new QLabel(this);
    m_price->setContentsMargins(10, 0, 10, 0);
    m_price->setWordWrap(true);
    // Wrapped price text is held to this height, as the grid gives the part under the photo a
    // fixed textHeight.
    m_price->setMaximumHeight(40);
    column->addWidget(m_name);
    column->addWidget(m_price);
    column->addStretch(1);

    m_controls = new QWidget(this);
    auto* controls = new QHBoxLayout(m_controls);
    controls->setContentsMargins(8, 0, 8, 0);
    controls->setSpacing(4);
    // A tap on the word asks for the opposite of the state shown, while the switch below reports
    // the state it was just pressed into. Both end in toggle().
    m_toggleRow = new TapArea([this] { toggle(!m_inputs.item.active); }, m_controls);
    auto* toggleLayout = new QHBoxLayout(m_toggleRow);
    toggleLayout->setContentsMargins(0, 0, 0, 0);
    toggleLayout->setSpacing(6);
    m_switch = new MenuSwitch(m_toggleRow);
    m_switch->setFixedSize(34, 20); // 80 % of the usual switch
    m_word = new QLabel(m_toggleRow);
    toggleLayout->addWidget(m_switch);
    toggleLayout->addWidget(m_word);
    toggleLayout->addStretch(1);
    connect(m_switch, &QAbstractButton::clicked, this, [this](bool checked) { toggle(checked); });
    m_edit = new QToolButton(m_controls);
    m_edit->setAutoRaise(true);
    m_edit->setCursor(Qt::PointingHandCursor);
    connect(m_edit, &QToolButton::clicked, this, [this] {
        if (m_onOpen)
            m_onOpen(m_inputs.item.id);
    });
    controls->addWidget(m_toggleRow, 1);
    controls->addWidget(m_edit);
    column->addWidget(m_controls);
}

void MenuItemCard::update(const Inputs& in)
{
    // m_shown covers the first call: inputs equal to the default ones would otherwise be taken as
    // already shown and the card would stay empty.
    if (m_shown && in == m_inputs)
        return;
    const Inputs before = m_inputs;
    // Lists what rebuildPhoto() draws from: the name for the initial, the kind for the combo
    // badge, the active flag for the veil, and so on. An input newly used there must be added
    // here, or the old picture stays. The item id is not compared, because MenuGrid keeps one card
    // per id. Changes of busy, reorder or position leave the photo alone.
    const bool photoChanged =
        !m_shown || before.item.images != in.item.images || before.item.itemType != in.item.itemType ||
        before.item.name != in.item.name || before.item.kind != in.item.kind || before.item.active != in.item.active ||
        before.item.soldOut != in.item.soldOut || before.item.availableNow != in.item.availableNow ||
        before.item.discountPercentNow != in.item.discountPercentNow || before.itemTypes != in.itemTypes ||
        before.language != in.language || before.dark != in.dark;
    // Stored before the calls below, since rebuildPhoto() reads m_inputs and not the argument.
    m_inputs = in;
    m_shown = true;
    const MenuItem& item = in.item;
    const QString& language = in.language;
    const VmColors& colors = vm(this);
    const QString id = item.id;

    setObjectName(QStringLiteral("item-") + id);
    m_open->setObjectName(QStringLiteral("item-open-") + id);
    m_switch->setObjectName(QStringLiteral("toggle-") + id);
    m_toggleRow->setObjectName(QStringLiteral("toggle-label-") + id);
    m_edit->setObjectName(QStringLiteral("edit-") + id);
    // Qualified because update(const Inputs&) hides the repaint method of the base class. The
    // repaint brings the border and surface to the current theme colours.
    QWidget::update();

    // The start edge of the language, also for a name written in another script.
    alignToStart(m_name, language);
    alignToStart(m_price, language);
    WidgetStyle::keepFont(m_name, language, 14, 700);
    WidgetStyle::keepTextColor(m_name, colors.text);
    const QString name = item.nameIn(language);
    // The 20 are the label's side margins of 10 each; the floor of 40 keeps a usable measure while
    // the card has no real width yet.
    m_name->setText(m_name->fontMetrics().elidedText(name, Qt::ElideRight, qMax(40, width() - 20)));
    m_name->setToolTip(name);
    WidgetStyle::keepFont(m_price, language, 12, 500);
    WidgetStyle::keepTextColor(m_price, colors.textMuted);
    m_price->setText(priceSummary(item, language));

    m_toggleRow->setVisible(!in.reorder);
    m_edit->setVisible(!in.reorder);
    // Built before visibility, icons and labels are set, so a new row gets them in this same call.
    // Once made, it is only shown and hidden.
    if (in.reorder && !m_moveRow)
        buildMoveRow();
    if (m_moveRow)
        m_moveRow->setVisible(in.reorder);
    m_open->setVisible(!in.reorder);
    m_switch->setChecked(item.active);
    m_toggleRow->setEnabled(!in.busy);
    m_switch->setEnabled(!in.busy);
    m_word->setText((item.active ? menu_texts::available : menu_texts::disabled).pick(language));
    WidgetStyle::keepFont(m_word, language, 12, 600);
    WidgetStyle::keepTextColor(m_word, item.active ? colors.success : colors.textMuted);
    // A width of 0 means the card has not been sized, so the word stays; resizeEvent() decides
    // again at the real width. On a card 132 wide the word goes and the switch stands alone.
    m_word->setVisible(width() >= 170 || width() == 0);
    // The accessible name says "available" in both states; which one holds is told by the checked
    // state of the switch.
    const QString label = menu_texts::available.pick(language) + QStringLiteral(": ") + name;
    m_toggleRow->setAccessibleName(label);
    m_switch->setAccessibleName(label);
    m_edit->setToolTip(words::edit.pick(language));
    m_edit->setIcon(Icons::icon(IconName::edit, colors.link));
    if (m_moveRow) {
        m_up->setIcon(arrowIcon(true, colors.text));
        m_down->setIcon(arrowIcon(false, colors.text));
        for (QPushButton* button : {m_up, m_down}) {
            const QString text = (button == m_up ? menu_texts::moveUp : menu_texts::moveDown).pick(language);
            button->setToolTip(text);
            button->setAccessibleName(text);
        }
        m_up->setObjectName(QStringLiteral("move-up-") + id);
        m_down->setObjectName(QStringLiteral("move-down-") + id);
        // The first and last item of a group have nowhere further to go, and a running reorder
        // request switches off both buttons until it ends.
        m_up->setEnabled(!in.first && !in.reordering);
        m_down->setEnabled(!in.last && !in.reordering);
        // After the loop above, because the words are taken from the tooltips it sets.
        fitMoveLabels();
    }

    if (photoChanged)
        rebuildPhoto();
}

void MenuItemCard::rebuildPhoto()
{
    const MenuItem& item = m_inputs.item;
    const QString& language = m_inputs.language;
    const VmColors& colors = vm(this);
    // On the first call these are null and delete does nothing. m_open is a sibling of these
    // widgets, not their child, so it survives.
    delete m_photo;
    delete m_dim;
    delete m_startBadges;
    delete m_endBadges;
    // The veil is made again only for an inactive item; a pointer left over from the deleted one
    // would be used by placePhoto(). The other three are always assigned anew below.
    m_dim = nullptr;

    m_photo =
        ItemTypePhoto::forItem(item, m_inputs.itemTypes, placeholder(item, language, colors, nullptr), m_photoBox);
    if (!item.images.isEmpty())
        m_photo->setObjectName(QStringLiteral("photo-") + item.id);
    // A child added to a parent that is already visible stays hidden until it is shown, which is
    // the case at each rebuild after the first.
    m_photo->show();
    if (!item.active) {
        m_dim = new QWidget(m_photoBox);
        m_dim->setObjectName(QStringLiteral("photo-dim-") + item.id);
        m_dim->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_dim->setAutoFillBackground(true);
        QPalette palette = m_dim->palette();
        QColor veil = colors.surface;
        // The surface colour covers the photo at 60 percent, so 40 percent of the picture still
        // shows through.
        veil.setAlphaF(0.6);
        palette.setColor(QPalette::Window, veil);
        m_dim->setPalette(palette);
        m_dim->show();
    }

    m_startBadges = new QWidget(m_photoBox);
    auto* start = new QVBoxLayout(m_startBadges);
    start->setContentsMargins(0, 0, 0, 0);
    start->setSpacing(4);
    // No badge at 0. A discounted combo gets both badges, the discount above the combo.
    if (item.discountPercentNow > 0)
        start->addWidget(
            badge(QStringLiteral("discount-chip-") + item.id,
                  menu_texts::discountBadge.fill(language, {{"n", QString::number(item.discountPercentNow)}}),
                  colors.brand, colors.navy, language, m_startBadges));
    if (item.isCombo())
        start->addWidget(badge(QStringLiteral("combo-chip-") + item.id, menu_texts::comboBadge.pick(language),
                               colors.navy, Qt::white, language, m_startBadges));
    m_endBadges = new QWidget(m_photoBox);
    auto* end = new QVBoxLayout(m_endBadges);
    end->setContentsMargins(0, 0, 0, 0);
    end->setSpacing(4);
    // At most one badge here: sold out comes before the hours. An inactive item gets no hours
    // badge, as it is not on offer at any hour.
    if (item.soldOut)
        end->addWidget(badge(QStringLiteral("sold-out-chip-") + item.id, menu_texts::soldOutBadge.pick(language),
                             colors.error, colors.onError, language, m_endBadges));
    else if (item.active && !item.availableNow)
        end->addWidget(badge(QStringLiteral("hours-chip-") + item.id, menu_texts::outsideHours.pick(language),
                             colors.warning, colors.navy, language, m_endBadges));
    m_startBadges->show();
    m_endBadges->show();
    // setParent() hides a widget, so the visibility has to be set again after it, and raise() puts
    // the area above the new photo.
    m_open->setParent(m_photoBox);
    m_open->raise();
    m_open->setVisible(!m_inputs.reorder);
    placePhoto();
}

void MenuItemCard::placePhoto()
{
    // Runs from resizeEvent() too, which may come before the first update(), when photo, veil and
    // badges are still null.
    const int side = width();
    const int high = photoHeightFor(side);
    m_photoBox->setFixedHeight(high);
    if (m_photo)
        m_photo->setGeometry(0, 0, side, high);
    if (m_dim)
        m_dim->setGeometry(0, 0, side, high);
    m_open->setGeometry(0, 0, side, high);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // The two stacks share the photo's width: a narrow one leaves the rest to the other.
    const int room = side - 24 - 8;
    const int startWant = m_startBadges ? m_startBadges->sizeHint().width() : 0;
    const int endWant = m_endBadges ? m_endBadges->sizeHint().width() : 0;
    // The start stack may use half the room, or more if the end stack leaves it. On a card 185
    // wide the room is 153: wishes of 100 and 90 become 76 and 77, while 100 and 40 both fit as
    // they are.
    int startWidth = qMin(startWant, qMax(room / 2, room - endWant));
    int endWidth = qMin(endWant, room - startWidth);
    // A stack without a partner needs no gap beside it, so it may take side - 24, which is 161 on
    // a card 185 wide.
    if (startWant == 0)
        endWidth = qMin(endWant, side - 24);
    if (endWant == 0)
        startWidth = qMin(startWant, side - 24);
    for (QWidget* badges : {m_startBadges, m_endBadges}) {
        if (!badges)
            continue;
        // On a very narrow card the room is negative, and so could the width be.
        const int w = qMax(0, badges == m_startBadges ? startWidth : endWidth);
        // Each badge keeps its own width up to the share of its stack, so a short one is not
        // stretched to the longest. A width that shrinks makes Badge shorten its text.
        for (QLabel* label : badges->findChildren<QLabel*>())
            label->setFixedWidth(qMin(label->sizeHint().width(), w));
        // The start stack is at the left and the end stack at the right; right-to-left swaps them.
        const bool atLeft = (badges == m_startBadges) != rtl;
        badges->setGeometry(atLeft ? 8 : side - 8 - w, 8, w, badges->sizeHint().height());
        badges->raise();
    }
    // The loop has just raised the badges, which would otherwise take the taps meant for opening
    // the item.
    m_open->raise();
}

void MenuItemCard::buildMoveRow()
{
    // Made the first time reorder mode is on: most cards never need it.
    m_moveRow = new QWidget(m_controls);
    auto* moveLayout = new QHBoxLayout(m_moveRow);
    moveLayout->setContentsMargins(0, 0, 0, 0);
    m_up = new VmOutlinedButton(m_moveRow);
    m_down = new VmOutlinedButton(m_moveRow);
    for (QPushButton* button : {m_up, m_down}) {
        button->setMinimumSize(44, 44);
    }
    moveLayout->addStretch(1);
    moveLayout->addWidget(m_up);
    moveLayout->addWidget(m_down);
    moveLayout->addStretch(1);
    connect(m_up, &QPushButton::clicked, this, [this] { move(-1); });
    connect(m_down, &QPushButton::clicked, this, [this] { move(1); });
    // The cast relies on the constructor giving m_controls a QHBoxLayout. The stretch lets the
    // buttons use the whole row while the switch and the edit button are hidden.
    static_cast<QHBoxLayout*>(m_controls->layout())->addWidget(m_moveRow, 1);
}

void MenuItemCard::fitMoveLabels()
{
    if (!m_moveRow)
        return;
    // The words when both fit beside their arrows, else the arrows alone (the words stay as tooltips).
    const int room = (width() - 40) / 2;
    bool fits = true;
    for (QPushButton* button : {m_up, m_down}) {
        // The button's own measure of its word, arrow and padding in the style it is drawn with.
        WidgetStyle::setText(button, button->toolTip());
        fits = fits && button->sizeHint().width() <= room;
    }
    // One answer for both buttons, so a word never stands beside a bare arrow.
    for (QPushButton* button : {m_up, m_down})
        WidgetStyle::setText(button, fits ? button->toolTip() : QString());
}

void MenuItemCard::paintEvent(QPaintEvent*)
{
    const VmColors& colors = vm(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colors.outlineVariant, 1));
    painter.setBrush(colors.surface);
    // Moved in by half a pixel, so the border one pixel wide is drawn sharp and inside the card.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
}

void MenuItemCard::resizeEvent(QResizeEvent*)
{
    // Everything that depends on the width is done again here, because update() returns early when
    // the inputs are the same and would not correct it.
    fitMoveLabels();
    placePhoto();
    const QString name = m_inputs.item.nameIn(m_inputs.language);
    m_name->setText(m_name->fontMetrics().elidedText(name, Qt::ElideRight, qMax(40, width() - 20)));
    m_word->setVisible(width() >= 170);
}

void MenuItemCard::toggle(bool active)
{
    // The switch shows the controller's value, never the tap: a refused change leaves it as it was.
    m_switch->setChecked(m_inputs.item.active);
    // Checked after the switch is set back, so a tap while busy or without a controller leaves no
    // wrong state behind. For an active item, a tap on the switch puts it back to on and sends
    // false; it turns off only when update() brings the new value.
    if (!m_menu || m_inputs.busy)
        return;
    launchTask(settle(m_menu->setActive(m_inputs.item, active)), kMenuLogTag, m_menu);
}

void MenuItemCard::move(int delta)
{
    // m_menu becomes null when the controller is destroyed. The limits of the group are not tested
    // here: update() disables the buttons at its ends.
    if (!m_menu)
        return;
    launchTask(settle(m_menu->move(m_inputs.item, delta)), kMenuLogTag, m_menu);
}

} // namespace velmora
