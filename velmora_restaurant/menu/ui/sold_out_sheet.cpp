/*
 * Shows the active menu items with a sold-out switch each, and asks until when before an item is
 * marked. A tap goes through toggle(), which launches a coroutine that sends the request to the
 * menu controller. The tiles are not changed by the tap: the controller's change signal makes the
 * sheet build them all anew from what the controller then holds. The sheet, the question dialog
 * and the controller can each be destroyed while a coroutine waits, so they are held by QPointer
 * and tested after the wait.
 */
#include "velmora_restaurant/menu/ui/sold_out_sheet.h"

#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/gaps_l10n.h"
#include "velmora_foundation/ui/discard_later.h"
#include "velmora_foundation/ui/fitted_scroll.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/progress_spinner.h"
#include "velmora_foundation/ui/run_dialog.h"
#include "velmora_foundation/ui/start_aligned.h"
#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/menu/domain/menu_log_tag.h"
#include "velmora_restaurant/menu/l10n/menu_texts.h"
#include "velmora_restaurant/menu/ui/menu_switch.h"
#include "velmora_restaurant/menu/ui/tap_area.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

namespace velmora {

namespace {

// Asks first, then sends. The item and language are taken by value because the coroutine goes on
// after toggle() has returned and its locals are gone.
QCoro::Task<> markSoldOut(QPointer<QWidget> parent, QPointer<MenuListController> menu, MenuItem item, QString language)
{
    auto asking = askSoldOutUntil(parent, language);
    const std::optional<QString> until = co_await std::move(asking);
    // Dismissing the question gives no value, so nothing is sent. The controller is tested only
    // here because it may have gone while the question was open.
    if (!until || !menu)
        co_return;
    auto request = menu->setSoldOut(item, true, *until);
    co_await std::move(request);
}

// Needs no question: clearing the mark is sent at once, without an until code.
QCoro::Task<> bringBack(QPointer<MenuListController> menu, MenuItem item)
{
    if (!menu)
        co_return;
    auto request = menu->setSoldOut(item, false);
    co_await std::move(request);
}

} // namespace

// Builds the fixed parts once; rebuild() fills in their texts and replaces the tiles. The final
// rebuild() is needed because the controller may already hold its items and then emit nothing.
SoldOutSheet::SoldOutSheet(MenuListController& menu, QString language, QWidget* parent)
    : QDialog(parent), m_menu(&menu), m_language(std::move(language))
{
    setObjectName(QString::fromLatin1(testKey));
    setLayoutDirection(m_language == u"ar" ? Qt::RightToLeft : Qt::LeftToRight);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 18, 20, 18);
    column->setSpacing(8);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("soldout-title"));
    m_hint = new QLabel(this);
    m_hint->setObjectName(QStringLiteral("soldout-hint"));
    m_hint->setWordWrap(true);
    m_spinner = new ProgressSpinner(28, 3, this);
    m_empty = new QLabel(this);
    m_empty->setObjectName(QStringLiteral("soldout-empty"));
    auto* scroll = fittedScroll(this, Qt::ScrollBarAsNeeded);
    m_tiles = scrolledColumn(scroll, QMargins(), 2);
    // The stretch stays the last entry of the column and keeps a short list at the top. rebuild()
    // relies on it when it removes and inserts tiles.
    m_tiles->addStretch(1);
    m_list = m_tiles->parentWidget();
    column->addWidget(m_title);
    column->addWidget(m_hint);
    column->addWidget(m_spinner, 0, Qt::AlignCenter);
    column->addWidget(m_empty);
    column->addWidget(scroll, 1);
    // At most 80 % of the screen's height.
    const int screenHeight = screen() ? screen()->availableGeometry().height() : 800;
    // Integer arithmetic: a screen 768 high allows 768 * 8 / 10 = 614, while one 1080 high would
    // allow 864 and so gets 620.
    resize(440, qMin(620, screenHeight * 8 / 10));
    connect(&menu, &MenuListController::changed, this, &SoldOutSheet::rebuild);
    rebuild();
}

// Runs on each change of the controller. It reads the whole state again and keeps nothing from the
// last run, so calling it twice gives the same sheet.
void SoldOutSheet::rebuild()
{
    if (!m_menu)
        return;
    const VmColors& colors = vm(this);
    const QString& lang = m_language;
    m_title->setText(menu_texts::soldOutTitle.pick(lang));
    WidgetStyle::keepFont(m_title, lang, 18, 800);
    WidgetStyle::keepTextColor(m_title, colors.text);
    m_hint->setText(menu_texts::soldOutHint.pick(lang));
    WidgetStyle::keepFont(m_hint, lang, 13, 400);
    WidgetStyle::keepTextColor(m_hint, colors.textMuted);
    m_empty->setText(menu_texts::soldOutEmpty.pick(lang));
    WidgetStyle::keepFont(m_empty, lang, 14, 500);

    // Items switched off in the menu are left out, so a menu that has only such items shows the
    // empty text.
    QList<MenuItem> listed;
    for (const MenuItem& item : m_menu->items())
        if (item.active)
            listed.append(item);
    const bool loading = m_menu->loading();
    m_spinner->setVisible(loading);
    m_empty->setVisible(!loading && listed.isEmpty());
    // Exactly one of spinner, empty text and list is visible. The list sits in the scroll area's
    // viewport, so its grandparent is the scroll area itself, which has to be hidden as a whole.
    m_list->parentWidget()->parentWidget()->setVisible(!loading && !listed.isEmpty());

    // The tiles go later: the change may come from a tap on one of them, still being handled.
    while (m_tiles->count() > 1) {
        // takeAt() hands over only the layout item, which does not own its widget. The widget is
        // therefore discarded separately, and the count above 1 spares the stretch.
        QLayoutItem* tile = m_tiles->takeAt(0);
        discardLater(tile->widget());
        delete tile;
    }
    if (loading)
        return;
    const GapsL10n gaps = GapsL10n::forLang(lang);
    for (const MenuItem& item : std::as_const(listed)) {
        // Copied for the click handlers, which outlive this loop and the list it runs over. They
        // keep the id rather than the item, so a tap acts on the item's state at that time.
        const QString id = item.id;
        const bool busy = m_menu->busyIds().contains(id);
        auto* tile = new TapArea([this, id] { toggle(id); }, m_list);
        tile->setObjectName(QStringLiteral("soldout-") + id);
        // While a request for this item runs, its tile and switch take no taps; other items stay
        // usable.
        tile->setEnabled(!busy);
        auto* row = new QHBoxLayout(tile);
        row->setContentsMargins(4, 8, 4, 8);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto* name = new QLabel(item.nameIn(lang), tile);
        alignToStart(name, lang);
        QFont font = WidgetStyle::sizedFont(lang, 15, 600);
        font.setStrikeOut(item.soldOut);
        name->setFont(font);
        WidgetStyle::keepTextColor(name, colors.text);
        texts->addWidget(name);
        if (item.soldOut) {
            // A set soldOutUntil means the item returns by itself in the morning; without one it
            // stays sold out until someone brings it back.
            auto* until = new QLabel(item.soldOutUntil ? gaps.soldOutUntilMorning() : gaps.soldOutUntilBack(), tile);
            until->setObjectName(QStringLiteral("soldout-label-") + id);
            WidgetStyle::keepFont(until, lang, 12, 500);
            WidgetStyle::keepTextColor(until, colors.error);
            texts->addWidget(until);
        }
        auto* toggleSwitch = new MenuSwitch(tile);
        toggleSwitch->setObjectName(QStringLiteral("soldout-switch-") + id);
        toggleSwitch->setChecked(item.soldOut);
        toggleSwitch->setEnabled(!busy);
        toggleSwitch->setAccessibleName(item.nameIn(lang));
        connect(toggleSwitch, &QAbstractButton::clicked, this, [this, id, toggleSwitch](bool) {
            // The switch shows what the controller holds, never the tap.
            if (const std::optional<MenuItem> current = m_menu ? m_menu->find(id) : std::nullopt)
                toggleSwitch->setChecked(current->soldOut);
            // toggle() reads the direction from the controller, not from the switch, so putting
            // the switch back first does not change what is requested.
            toggle(id);
        });
        row->addLayout(texts, 1);
        row->addWidget(toggleSwitch);
        // Inserted just before the stretch, which keeps the menu's order: with two tiles present
        // the count is 3 and the new tile goes to index 2.
        m_tiles->insertWidget(m_tiles->count() - 1, tile);
    }
}

// The single way in for taps on a tile and on its switch. The item is looked up afresh, so one
// that has left the menu or already has a request running is ignored.
void SoldOutSheet::toggle(const QString& itemId)
{
    if (!m_menu || m_menu->busyIds().contains(itemId))
        return;
    const std::optional<MenuItem> item = m_menu->find(itemId);
    if (!item)
        return;
    if (item->soldOut)
        launchTask(bringBack(m_menu, *item), kMenuLogTag, m_menu);
    else
        launchTask(markSoldOut(this, m_menu, *item, m_language), kMenuLogTag, m_menu);
}

// Loading is launched and not awaited, so the sheet opens without waiting for the menu and fills
// when the controller reports a change.
QCoro::Task<> showSoldOutSheet(QWidget* parent, MenuListController* menu, QString language)
{
    if (!menu)
        co_return;
    if (menu->items().isEmpty())
        launchTask(menu->load(), kMenuLogTag, menu);
    // The parent owns the sheet and may delete it while the dialog runs, so the pointer is tested
    // before deleteLater().
    QPointer<SoldOutSheet> sheet = new SoldOutSheet(*menu, language, parent);
    auto running = runDialog(sheet);
    co_await std::move(running);
    if (sheet)
        sheet->deleteLater();
}

// Builds a dialog with one button per choice and returns the code of the button pressed. Closing
// it in another way gives no value, which is different from "MANUAL".
QCoro::Task<std::optional<QString>> askSoldOutUntil(QWidget* parent, QString language)
{
    QPointer<QDialog> dialog = new QDialog(parent);
    dialog->setObjectName(QStringLiteral("soldout-ask"));
    dialog->setLayoutDirection(language == u"ar" ? Qt::RightToLeft : Qt::LeftToRight);
    const GapsL10n gaps = GapsL10n::forLang(language);
    const VmColors& colors = vm(dialog);
    auto* column = new QVBoxLayout(dialog);
    column->setContentsMargins(20, 18, 20, 18);
    auto* title = new QLabel(gaps.soldOutAsk(), dialog);
    WidgetStyle::keepFont(title, language, 18, 800);
    column->addWidget(title);
    struct Choice
    {
        const char* key;
        IconName icon;
        QString label;
        QString hint;
        QString code;
    };
    const Choice choices[] = {
        {"soldout-today", IconName::clock, gaps.soldOutToday(), gaps.soldOutTodayHint(),
         MenuListController::untilToday},
        {"soldout-manual", IconName::blocked, gaps.soldOutManual(), gaps.soldOutManualHint(),
         MenuListController::untilManual},
    };
    for (const Choice& choice : choices) {
        auto* button = new QPushButton(dialog);
        button->setObjectName(QString::fromLatin1(choice.key));
        button->setIcon(Icons::icon(choice.icon, colors.text));
        button->setIconSize(QSize(24, 24));
        WidgetStyle::setText(button, choice.label + QLatin1Char('\n') + choice.hint);
        button->setMinimumHeight(60);
        WidgetStyle::keepFont(button, language, 14, 500);
        // The dialog is the connection's context as well as the captured pointer, so the handler
        // cannot run once the dialog is gone.
        QDialog* owner = dialog;
        const QString code = choice.code;
        QObject::connect(button, &QPushButton::clicked, owner, [owner, code] {
            // Stored before accept(), because accepting ends the run and the waiting coroutine
            // then reads the property.
            owner->setProperty("answer", code);
            owner->accept();
        });
        column->addWidget(button);
    }
    auto running = runDialog(dialog);
    const int result = co_await std::move(running);
    std::optional<QString> until;
    // The property is read only after an accepted run of a dialog that still exists; otherwise the
    // answer stays empty.
    if (dialog && result == QDialog::Accepted)
        until = dialog->property("answer").toString();
    if (dialog)
        dialog->deleteLater();
    co_return until;
}

} // namespace velmora
