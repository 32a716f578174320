/*
 * Draws the strip above the kitchen's tickets and turns taps on it into changes of the controller
 * or the print preferences, or into signals for its owner. The constructor makes the widgets once,
 * without texts; rebuild() fills in texts, colors and checked states from the controller, the
 * preferences and the owner's grouping switch. The header does not listen for changes itself, so
 * its owner has to call rebuild() after each one.
 */
#include "velmora_restaurant/kitchen/ui/kitchen_header.h"

#include "velmora_foundation/ui/fitted_scroll.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/kitchen/l10n/kitchen_counts.h"
#include "velmora_restaurant/kitchen/l10n/kitchen_strings.h"
#include "velmora_restaurant/kitchen/state/kitchen_controller.h"
#include "velmora_restaurant/printing/data/pos_print_prefs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

// The color is taken by value, so the theme's own color keeps its opacity. `alpha` runs from 0,
// invisible, to 1, solid.
QColor faded(QColor color, qreal alpha)
{
    color.setAlphaF(alpha);
    return color;
}

// The chip's look is the theme's, by its state.
void styleChip(QPushButton* chip, const QString& text, bool selected)
{
    WidgetStyle::setText(chip, text);
    // A checkable button flips itself when it is clicked, so its state is set here from the value
    // it stands for. setChecked() does not emit clicked, so this cannot run the tap handlers
    // again.
    chip->setChecked(selected);
}

} // namespace

// The order matters: the constructor makes one chip per code, and rebuild() finds the code of a
// chip by the same index. A code is also part of the chip's object name and of its text key, so
// HOT gives st-HOT and station_HOT.
const QStringList& KitchenHeader::stations()
{
    static const QStringList codes{QStringLiteral("HOT"), QStringLiteral("COLD"), QStringLiteral("DRINKS"),
                                   QStringLiteral("DESSERT")};
    return codes;
}

KitchenHeader::KitchenHeader(KitchenController& controller, PosPrintPrefs& prefs, bool withSettings, QWidget* parent)
    : QWidget(parent), m_controller(controller), m_prefs(prefs)
{
    setObjectName(QStringLiteral("kds-header"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 10);
    column->setSpacing(8);

    auto* first = new QHBoxLayout;
    first->setSpacing(12);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("kds-title"));
    first->addWidget(m_title);
    m_load = new QLabel(this);
    m_load->setObjectName(QStringLiteral("kds-load"));
    m_load->setContentsMargins(12, 4, 12, 4);
    first->addWidget(m_load, 0, Qt::AlignVCenter);
    first->addStretch(1);
    if (withSettings) {
        m_gear = new QToolButton(this);
        m_gear->setObjectName(QStringLiteral("kds-settings"));
        m_gear->setMinimumSize(44, 44);
        m_gear->setIconSize(QSize(24, 24));
        m_gear->setAutoRaise(true);
        m_gear->setCursor(Qt::PointingHandCursor);
        connect(m_gear, &QToolButton::clicked, this, &KitchenHeader::settingsRequested);
        first->addWidget(m_gear);
    }
    column->addLayout(first);

    auto* scroll = fittedScroll(this, Qt::ScrollBarAsNeeded);
    scroll->setObjectName(QStringLiteral("kds-chips"));
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_chips = new QWidget(scroll);
    auto* chips = new QHBoxLayout(m_chips);
    chips->setContentsMargins(0, 0, 0, 4);
    chips->setSpacing(8);
    m_all = chip(QStringLiteral("st-all"));
    // No station stands for all of them; rebuild() checks this chip in the same case.
    connect(m_all, &QPushButton::clicked, this, [this] { m_controller.setStation(std::nullopt); });
    for (const QString& code : stations()) {
        QPushButton* station = chip(QStringLiteral("st-") + code);
        connect(station, &QPushButton::clicked, this, [this, code] { m_controller.setStation(code); });
        m_stationChips.append(station);
    }
    m_onlineOnly = chip(QStringLiteral("kds-online-only"));
    // The new value is the opposite of what the controller holds, not the button's checked state,
    // which the click has already flipped. The automatic printing chip works the same way with the
    // preferences.
    connect(m_onlineOnly, &QPushButton::clicked, this,
            [this] { m_controller.setOnlineOnly(!m_controller.onlineOnly()); });
    m_group = chip(QStringLiteral("kds-group"));
    // Grouping belongs to the page, so the tap is only passed on; the new state comes back through
    // the `grouped` argument of rebuild().
    connect(m_group, &QPushButton::clicked, this, &KitchenHeader::groupToggled);
    m_autoPrint = chip(QStringLiteral("kds-autoprint"));
    connect(m_autoPrint, &QPushButton::clicked, this, [this] { m_prefs.setKdsAutoPrint(!m_prefs.kdsAutoPrint()); });
    chips->addStretch(1);
    // Its own sheet, not WidgetStyle::seeThrough: a styled scroll area draws its scroll bar as the
    // thin line the chips row shows when the stations do not fit.
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    // QScrollArea needs the widget's layout to be in place before setWidget(), so this comes after
    // the chips are made.
    scroll->setWidget(m_chips);
    column->addWidget(scroll);

    m_suggested = new QLabel(this);
    m_suggested->setObjectName(QStringLiteral("kds-suggested"));
    column->addWidget(m_suggested);
}

// Adds the button at the end of the row, so the order of the calls in the constructor is the order
// on screen. m_chips and its layout must exist before the first call.
QPushButton* KitchenHeader::chip(const QString& key)
{
    QPushButton* made = WidgetStyle::variant("largeChip", m_chips);
    made->setObjectName(key);
    made->setCheckable(true);
    made->setCursor(Qt::PointingHandCursor);
    m_chips->layout()->addWidget(made);
    return made;
}

void KitchenHeader::rebuild(const KitchenStrings& strings, bool grouped)
{
    const VmColors& colors = vm(this);
    const QString& language = strings.languageCode();
    WidgetStyle::setText(m_title, strings(u"nav_kitchen"));
    WidgetStyle::setTextStyle(m_title, colors.text, language, VmTextRole::headlineSmall, true);

    const std::optional<KitchenLoad>& load = m_controller.load();
    // Without a load the label is hidden and keeps its last text; the suggestion at the end of
    // this method is hidden as well.
    WidgetStyle::setVisible(m_load, load.has_value());
    if (load) {
        const QString meals = kitchen_counts::loadMeals.fill(language, load->pendingMeals);
        const QString text = load->busy ? strings(u"busy") + QStringLiteral(" · ") + meals : meals;
        // One tone serves both the text and the fill, which is the same color at 14 percent
        // opacity.
        const QColor tone = load->busy ? colors.error : colors.success;
        WidgetStyle::keepFont(m_load, WidgetStyle::font(language, VmTextRole::labelLarge, QFont::Bold));
        WidgetStyle::setText(m_load, text);
        WidgetStyle::keepTextColor(m_load, tone);
        WidgetStyle::setFill(m_load, faded(tone, 0.14), 14);
    }
    // Null when the header was made without settings.
    if (m_gear) {
        m_gear->setIcon(Icons::icon(IconName::settings, colors.text));
        WidgetStyle::setToolTip(m_gear, strings(u"set_title"));
    }

    const std::optional<QString>& station = m_controller.station();
    // At most one of the station chips is checked: the first when no station is set, otherwise the
    // one whose code matches. A code that is not in stations() leaves all of them unchecked.
    styleChip(m_all, strings(u"all_stations"), !station);
    for (qsizetype i = 0; i < m_stationChips.size(); ++i) {
        const QString& code = stations()[i];
        styleChip(m_stationChips[i], strings(QStringLiteral("station_") + code), station == code);
    }
    styleChip(m_onlineOnly, strings(u"only_online"), m_controller.onlineOnly());
    // The page tests the same setting before it shows the grouped view, so a grouping switch left
    // on has no effect while its chip is hidden.
    WidgetStyle::setVisible(m_group, m_controller.groupSimilar());
    styleChip(m_group, strings(u"group_items"), grouped);
    styleChip(m_autoPrint, strings(u"print_kitchen"), m_prefs.kdsAutoPrint());

    // The load is tested first because it may hold no value; a suggestion of 0 minutes counts as
    // none.
    const bool suggest = load && load->suggestedPrepMinutes > 0;
    WidgetStyle::setVisible(m_suggested, suggest);
    if (suggest) {
        WidgetStyle::setText(m_suggested, strings(u"suggested_prep", {{QStringLiteral("n"),
                                                                       QString::number(load->suggestedPrepMinutes)}}));
        WidgetStyle::setTextStyle(m_suggested, colors.textMuted, language, VmTextRole::bodySmall);
    }
}

void KitchenHeader::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The color is read from the theme at each paint, so no copy of it has to be renewed when the
    // theme changes.
    painter.fillRect(rect(), vm(this).surface);
}

} // namespace velmora
