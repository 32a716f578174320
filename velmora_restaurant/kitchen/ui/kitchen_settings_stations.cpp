/*
 * Shows one row per menu item, with its name, category and a drop-down of stations, and keeps the
 * rows in step with the kitchen controller's list. The constructor builds the frame and connects
 * two signals to rebuild, which writes the texts and reuses, moves, makes or deletes rows through
 * the hash keyed by item id. A pick goes the other way: the row hands it to the settings
 * controller, and the page changes when one of those signals brings rebuild back.
 */
#include "velmora_restaurant/kitchen/ui/kitchen_settings_stations.h"

#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/choice_box.h"
#include "velmora_foundation/ui/start_aligned.h"
#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/kitchen/l10n/kitchen_strings.h"
#include "velmora_restaurant/kitchen/state/kitchen_controller.h"
#include "velmora_restaurant/kitchen/state/kitchen_settings_controller.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSet>
#include <QVBoxLayout>

namespace velmora {

namespace {

// The stations offered, in this order; "NONE" is an item that needs no preparation.
const QStringList kStations{QStringLiteral("HOT"), QStringLiteral("COLD"), QStringLiteral("DRINKS"),
                            QStringLiteral("DESSERT"), QStringLiteral("NONE")};

// The kitchen display polls every few seconds: a drop-down is refilled only when its choices
// changed, so an open list keeps the row the user moved to.
void showChoices(QComboBox* pick, const QStringList& choices, int chosen)
{
    // Clearing and refilling move the current index, and the blocker keeps the box from announcing
    // those moves until the function returns.
    const QSignalBlocker quiet(pick);
    QStringList shown;
    for (int i = 0; i < pick->count(); ++i)
        shown.append(pick->itemText(i));
    // The comparison covers the texts in their order, so a new language also counts as a change. A
    // refill leaves the first choice selected, which is why the index is compared afterwards.
    if (shown != choices) {
        pick->clear();
        pick->addItems(choices);
    }
    if (pick->currentIndex() != chosen)
        pick->setCurrentIndex(chosen);
}

} // namespace

KitchenSettingsStations::KitchenSettingsStations(KitchenController& kitchen, KitchenSettingsController& settings,
                                                 LocaleController& locale, QWidget* parent)
    : QWidget{parent}, m_kitchen{kitchen}, m_settings{settings}, m_locale{locale}
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 16, 0, 0);
    column->setSpacing(8);
    m_title = WidgetStyle::label(nullptr);
    m_hint = WidgetStyle::label(nullptr);
    column->addWidget(m_title);
    column->addWidget(m_hint);
    // The rows have a layout of their own, so a row's index there equals its position in the item
    // list, with the title and hint not counted.
    m_rows = new QVBoxLayout;
    m_rows->setSpacing(8);
    column->addLayout(m_rows);
    connect(&m_kitchen, &KitchenController::changed, this, &KitchenSettingsStations::rebuild);
    // A refused pick goes back to the station the list holds.
    connect(&m_settings, &KitchenSettingsController::stationRefused, this, &KitchenSettingsStations::rebuild);
}

KitchenSettingsStations::Row KitchenSettingsStations::makeRow(const QString& itemId)
{
    // The row starts without a parent and gets one when rebuild inserts it into the rows layout.
    // The pick handler captures the item id by value, since a row's position can change.
    Row made;
    made.row = new QWidget;
    made.row->setObjectName(QString::fromLatin1(itemKeyPrefix) + itemId);
    auto* line = new QHBoxLayout(made.row);
    line->setContentsMargins(0, 0, 0, 0);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    made.name = WidgetStyle::label(nullptr);
    made.category = WidgetStyle::label(nullptr);
    texts->addWidget(made.name);
    texts->addWidget(made.category);
    line->addLayout(texts, 1);
    made.pick = new ChoiceBox;
    made.pick->setObjectName(QString::fromLatin1(pickKeyPrefix) + itemId);
    made.pick->setMinimumWidth(200);
    line->addWidget(made.pick);
    // The user's pick only: the list redrawing sets the index with its signals held.
    connect(made.pick, &QComboBox::activated, this, [this, itemId](int index) {
        // An extra choice for an unlisted station sits at index 5, past the five known ones, so
        // picking it assigns nothing.
        if (index >= 0 && index < kStations.size())
            m_settings.assignStation(itemId, kStations[index]);
    });
    return made;
}

void KitchenSettingsStations::rebuild()
{
    const QString lang = m_locale.locale();
    const KitchenStrings t(lang);
    const VmColors& c = vm(this);
    WidgetStyle::setText(m_title, t(u"stations_setup"));
    WidgetStyle::setTextStyle(m_title, c.text, lang, VmTextRole::titleMedium, true);
    WidgetStyle::setText(m_hint, t(u"stations_hint"));
    WidgetStyle::setTextStyle(m_hint, c.textMuted, lang, VmTextRole::bodySmall);

    QSet<QString> listed;
    int position = 0;
    for (const StationItem& item : m_kitchen.stationItems()) {
        listed.insert(item.id);
        auto found = m_rowOf.find(item.id);
        if (found == m_rowOf.end())
            found = m_rowOf.insert(item.id, makeRow(item.id));
        const Row& row = *found;
        // A new row has index -1 and is inserted; a row already in place is left alone. If A, B, C
        // becomes C, A, B, C moves from 2 to 0, and A and B then already match.
        if (m_rows->indexOf(row.row) != position)
            m_rows->insertWidget(position, row.row);
        ++position;
        const QString name = item.names.inOrArabic(lang);
        WidgetStyle::setText(row.name, name);
        WidgetStyle::setTextStyle(row.name, c.text, lang, VmTextRole::bodyLarge);
        WidgetStyle::setText(row.category, item.category);
        WidgetStyle::setVisible(row.category, !item.category.isEmpty());
        WidgetStyle::setTextStyle(row.category, c.textMuted, lang, VmTextRole::bodySmall);
        // Menu names come in any script: they keep the start of the line of the screen.
        alignToStart(row.name, lang);
        alignToStart(row.category, lang);
        QStringList choices;
        for (const QString& station : kStations)
            choices.append(t(QStringLiteral("station_") + station));
        // A station this page does not offer shows as it came, selected.
        if (!kStations.contains(item.station))
            choices.append(item.station);
        // COLD gives 1. A station outside the list gives -1, and the choice just appended for it,
        // the last of six, is selected at index 5.
        const qsizetype chosen = kStations.indexOf(item.station);
        showChoices(row.pick, choices, chosen >= 0 ? int(chosen) : int(choices.size()) - 1);
        WidgetStyle::setEnabled(row.pick, m_settings.mayEdit());
    }
    // Rows whose items left the list go last. Deleting the row widget takes its labels and
    // drop-down with it, and erase returns the next entry, so the loop does not step over one.
    for (auto it = m_rowOf.begin(); it != m_rowOf.end();) {
        if (listed.contains(it.key())) {
            ++it;
            continue;
        }
        delete it->row;
        it = m_rowOf.erase(it);
    }
}

} // namespace velmora
