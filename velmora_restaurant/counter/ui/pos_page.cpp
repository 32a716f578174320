/*
 * Assembles the counter page and turns taps, keys and scanned codes into calls on the controller
 * and the sale flow, both of which outlive it. Changes come back by signal: one rebuilds the whole
 * page and publishes to the customer display, another refreshes the menu alone, a third reports
 * orders that were synced. Questions are coroutines started with launchTask; those that act on the
 * page after the answer first check that it still exists. The window's width decides whether the
 * cart stands at the side or opens as a sheet from a bar.
 */
#include "velmora_restaurant/counter/ui/pos_page.h"

#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/action_fail_text.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/board_hold.h"
#include "velmora_foundation/ui/follow_language_and_theme.h"
#include "velmora_foundation/ui/scan_burst.h"
#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/counter/domain/counter_log_tag.h"
#include "velmora_restaurant/counter/domain/discount_input.h"
#include "velmora_restaurant/counter/domain/pos_page_rules.h"
#include "velmora_restaurant/counter/l10n/pos_strings.h"
#include "velmora_restaurant/counter/state/customer_display_publisher.h"
#include "velmora_restaurant/counter/state/pos_controller.h"
#include "velmora_restaurant/counter/state/pos_sale_flow.h"
#include "velmora_restaurant/counter/ui/cash_move_dialog.h"
#include "velmora_restaurant/counter/ui/close_shift_dialog.h"
#include "velmora_restaurant/counter/ui/discount_dialog.h"
#include "velmora_restaurant/counter/ui/hold_label_dialog.h"
#include "velmora_restaurant/counter/ui/holds_sheet.h"
#include "velmora_restaurant/counter/ui/manager_pin_dialog.h"
#include "velmora_restaurant/counter/ui/modifier_dialog.h"
#include "velmora_restaurant/counter/ui/open_shift_dialog.h"
#include "velmora_restaurant/counter/ui/orders_sheet.h"
#include "velmora_restaurant/counter/ui/paid_dialog.h"
#include "velmora_restaurant/counter/ui/pay_dialog.h"
#include "velmora_restaurant/counter/ui/pos_banners.h"
#include "velmora_restaurant/counter/ui/pos_cart_bar.h"
#include "velmora_restaurant/counter/ui/pos_cart_panel.h"
#include "velmora_restaurant/counter/ui/pos_cart_sheet.h"
#include "velmora_restaurant/counter/ui/pos_menu_area.h"
#include "velmora_restaurant/counter/ui/pos_top_bar.h"
#include "velmora_restaurant/counter/ui/shortcuts_help.h"
#include "velmora_restaurant/counter/ui/z_report_dialog.h"
#include "velmora_restaurant/printing/data/pos_print_prefs.h"
#include "velmora_restaurant/printing/state/print_queue.h"
#include "velmora_restaurant/printing/state/print_service.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <utility>

namespace velmora {

namespace {

// The sale's payment of an order chosen in a sheet, while the page's sale flow lives.
QCoro::Task<> payThrough(QPointer<PosSaleFlow> sale, PosOrder order)
{
    // The sheet holds the sale flow weakly; if the flow has gone by the time an order is chosen,
    // there is nothing left to pay through and the task ends.
    if (!sale)
        co_return;
    // The order came by value, so it belongs to this coroutine and can be moved on without
    // touching the sheet's own.
    auto paying = sale->pay(std::move(order));
    co_await std::move(paying);
}

} // namespace

// The controller and the sale are dereferenced at once and kept by reference, so both must be set
// and outlive the page. The locale may be null, and the print service, print preferences and
// settings callback may be missing, as each is checked where it is used. Members are built in the
// order they are declared, so m_inputs has to be declared before the references taken from it.
PosPage::PosPage(Inputs inputs, LocaleController* locale, QWidget* parent)
    : QWidget(parent), m_inputs(std::move(inputs)), m_controller(*m_inputs.controller), m_locale(locale),
      m_display(std::make_unique<CustomerDisplayPublisher>()), m_sale(*m_inputs.sale)
{
    setObjectName(QStringLiteral("pos-page"));
    // The sale flow puts its questions through these callbacks instead of knowing the dialogs.
    // They capture the page, so they may be called only until the destructor detaches it.
    PosSaleFlow::Screen screen;
    screen.managerPin = [this](bool wrongPin) { return askManagerPin(this, language(), wrongPin); };
    screen.payment = [this](PosOrder order) { return showPayDialog(this, m_controller, std::move(order), language()); };
    screen.paid = [this](PosOrder order, qint64 changeMinor, std::function<void()> printAgain) {
        return showPaidDialog(this, std::move(order), changeMinor, std::move(printAgain), language());
    };
    screen.holdLabel = [this] { return askHoldLabel(this, language()); };
    // A question waits for a page that is seen and has no modal window over it, so that it neither
    // opens from a hidden tab nor stacks on another dialog.
    screen.canAsk = [this] { return isVisible() && !QApplication::activeModalWidget(); };
    screen.tell = [this](PosSaleFlow::Sent sent) { tell(sent); };
    // The page keeps ownership of the display; the sale gets a plain pointer, which is good until
    // the detach.
    screen.display = m_display.get();
    m_sale.attach(this, std::move(screen));
    connect(&m_sale, &PosSaleFlow::changed, this, &PosPage::rebuild);
    // The shortcuts arrive as key events, which need the focus to be on the page or on something
    // inside it.
    setFocusPolicy(Qt::StrongFocus);
    // A subclass of QWidget draws the background of its style sheet only with this attribute set.
    setAttribute(Qt::WA_StyledBackground);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    // The cart stands beside the whole column, bar and strips included: on a screen 768 pixels high
    // the lines keep the room a wrapping top bar and the strips would take from them.
    auto* main = new QHBoxLayout;
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(12);
    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_topBar = new PosTopBar(m_controller, this);
    column->addWidget(m_topBar);
    auto* hold = new BoardHold(this);
    m_banners = new PosBanners(m_controller, hold, this);
    column->addWidget(m_banners);

    m_body = new QStackedWidget(this);
    m_loading = WidgetStyle::label(m_body, "pos-loading");
    m_loading->setAlignment(Qt::AlignCenter);
    m_body->addWidget(m_loading);
    m_menu = new PosMenuArea(m_controller, m_body);
    m_body->addWidget(m_menu);
    column->addWidget(m_body, 1);
    // A strip that comes or goes never moves the tiles under the pointer: the strips keep their
    // height while it is over them.
    hold->watch(m_body);
    main->addLayout(column, 1);
    m_panel = new PosCartPanel(m_controller, this);
    m_panel->setFixedWidth(PosCartPanel::width);
    m_side = new QVBoxLayout;
    m_side->addWidget(m_panel);
    main->addLayout(m_side);
    page->addLayout(main, 1);
    m_cartBar = new PosCartBar(m_controller, this);
    m_barHolder = new QHBoxLayout;
    m_barHolder->addWidget(m_cartBar);
    page->addLayout(m_barHolder);

    connect(m_menu, &PosMenuArea::tapped, this, &PosPage::addItem);
    ScanBurst::watch(this, [this](const QString& code) { searchFor(code); });
    connect(m_panel, &PosCartPanel::sendRequested, this, &PosPage::send);
    connect(m_panel, &PosCartPanel::holdRequested, this, &PosPage::hold);
    connect(m_panel, &PosCartPanel::discountRequested, this, &PosPage::discount);
    connect(m_cartBar, &QPushButton::clicked, this, &PosPage::openCartSheet);
    connect(m_topBar, &PosTopBar::openShiftRequested, this, &PosPage::openShift);
    connect(m_topBar, &PosTopBar::cashMoveRequested, this, &PosPage::moveCash);
    connect(m_topBar, &PosTopBar::closeShiftRequested, this,
            [this] { launchTask(closeShift(), kCounterLogTag, this); });
    connect(m_topBar, &PosTopBar::ordersRequested, this, &PosPage::openOrders);
    connect(m_topBar, &PosTopBar::holdsRequested, this, &PosPage::openHolds);
    connect(m_topBar, &PosTopBar::displayRequested, this, &PosPage::openDisplay);
    connect(m_topBar, &PosTopBar::helpRequested, this, &PosPage::openShortcuts);
    connect(m_topBar, &PosTopBar::zReportRequested, this, &PosPage::openZReport);
    connect(m_topBar, &PosTopBar::settingsRequested, this, [this] {
        if (m_inputs.onOpenSettings)
            m_inputs.onOpenSettings();
    });

    m_display->setRestaurant(m_inputs.restaurantName);
    connect(&m_controller, &PosController::changed, this, &PosPage::rebuild);
    connect(&m_controller, &PosController::menuViewChanged, this, &PosPage::rebuildMenu);
    connect(&m_controller, &PosController::changed, this, &PosPage::publishDisplay);
    connect(&m_controller, &PosController::synced, this, &PosPage::onSynced);
    if (m_inputs.printPrefs)
        connect(m_inputs.printPrefs, &PosPrintPrefs::changed, this, &PosPage::rebuild);
    followLanguageAndTheme(this, m_locale, &PosPage::rebuild);
    // No signal has come yet, so the page and the display are filled once by hand.
    rebuild();
    publishDisplay();
}

PosPage::~PosPage()
{
    // The counter and its sale live on: they stop telling this page of their changes and
    // operations, and a question of the sale left open here ends as if left.
    m_sale.detach(this);
    // Qt would drop these connections by itself only in the base class destructor, after the
    // page's own members are gone. A signal sent in between would run rebuild on a page half taken
    // down.
    disconnect(&m_sale, nullptr, this, nullptr);
    disconnect(&m_controller, nullptr, this, nullptr);
    if (m_sheet)
        m_sheet->deleteLater();
}

bool PosPage::sending() const
{
    return m_sale.sending();
}

bool PosPage::holding() const
{
    return m_sale.holding();
}

QString PosPage::language() const
{
    // Without a locale controller the page speaks Arabic.
    return m_locale ? m_locale->locale() : QStringLiteral("ar");
}

bool PosPage::printOnly() const
{
    // Either source is enough: the inputs can force it whatever the settings say. It decides the
    // kitchen printing in onSynced and is handed to the orders sheet.
    return m_inputs.printOnly || m_controller.settings().printOnly();
}

void PosPage::setRestaurantName(const QString& name)
{
    m_inputs.restaurantName = name;
    m_display->setRestaurant(name);
}

void PosPage::publishDisplay()
{
    m_display->publish(m_controller, language());
}

void PosPage::rebuild()
{
    // Updating the children can lead back here, for instance through a signal of the controller.
    // The nested call returns at once, so the pass under way is not started again from its middle.
    if (m_rebuilding)
        return;
    m_rebuilding = true;
    const QString lang = language();
    const PosStrings strings(lang);
    const VmColors& colors = vm(this);
    // The window is measured, not the page, and resizeEvent has to compare the same width, or the
    // two would disagree about the layout.
    m_wide = window()->width() >= wideFrom;
    const bool loading = m_controller.loading();

    m_topBar->rebuild(lang, m_inputs.canTakePayment, m_inputs.isManager);
    m_banners->rebuild(lang);
    // While the menu loads, only the top bar, the banners and the loading text are brought up to
    // date; the menu and both forms of the cart wait, the cart hidden.
    if (loading) {
        WidgetStyle::setText(m_loading, strings(u"loading"));
        WidgetStyle::setTextColor(m_loading, colors.textMuted);
        m_body->setCurrentWidget(m_loading);
    } else {
        m_body->setCurrentWidget(m_menu);
        m_menu->rebuild(lang);
        // Only the form of the cart that shows is refreshed. The other may hold old contents,
        // which is harmless as crossing the width limit comes through here again before it is
        // seen.
        if (m_wide)
            rebuildPanel(*m_panel);
    }
    WidgetStyle::setVisible(m_panel, !loading && m_wide);
    WidgetStyle::setVisible(m_cartBar, !loading && !m_wide);
    if (!loading && !m_wide)
        m_cartBar->rebuild(lang);
    m_barHolder->setContentsMargins(12, 0, 12, 12);
    // Beside the side panel the gap comes from the spacing of the row, so the right margin is 0
    // when wide and 12 when narrow.
    m_body->setContentsMargins(0, 0, m_wide ? 0 : 12, loading ? 0 : 12);
    m_side->setContentsMargins(0, 8, 12, 12);
    // The sheet of a narrow page goes when the page widens.
    if (m_sheet && m_wide)
        m_sheet->close();
    m_rebuilding = false;
}

void PosPage::rebuildMenu()
{
    // A full pass refreshes the menu itself, and while loading the menu is covered, so neither
    // needs this shorter way.
    if (!m_rebuilding && !m_controller.loading())
        m_menu->rebuild(language());
}

// Serves the panel at the side and the one inside the cart sheet alike, so both get the same
// permission and the same sending and holding state.
void PosPage::rebuildPanel(PosCartPanel& panel)
{
    panel.rebuild(language(), {m_inputs.canTakePayment, sending(), holding()});
}

void PosPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The layouts handle ordinary resizing; a rebuild is due only when the width crosses the limit
    // in either direction.
    if ((window()->width() >= wideFrom) != m_wide)
        rebuild();
}

void PosPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Takes the focus so that the shortcuts work as soon as the page shows, but leaves it with a
    // field inside the page that had it before.
    if (!focusWidget() || !isAncestorOf(focusWidget()))
        setFocus(Qt::OtherFocusReason);
    // A refusal that came while the page was hidden is taken out as it is read, so showing the
    // page again does not repeat it.
    if (const std::optional<ActionFailure> refused = std::exchange(m_untoldRefusal, std::nullopt))
        snack(failText(*refused));
}

// ---- keys ----

void PosPage::keyPressEvent(QKeyEvent* event)
{
    // Keys that the focused child leaves unhandled climb up to here. The keypad flag is not in
    // this set, so it does not block a shortcut.
    constexpr Qt::KeyboardModifiers held = Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier;
    // A dialog or sheet on top has the keys; a key with a modifier is not a shortcut.
    if ((event->modifiers() & held) || QApplication::activeModalWidget()) {
        QWidget::keyPressEvent(event);
        return;
    }
    const Cart& cart = m_controller.cart();
    switch (event->key()) {
    case Qt::Key_F1:
        openShortcuts();
        break;
    case Qt::Key_F2:
        m_menu->search()->setFocus(Qt::ShortcutFocusReason);
        break;
    case Qt::Key_F6:
        if (!cart.isEmpty())
            hold();
        break;
    case Qt::Key_F7:
        if (!cart.isEmpty())
            discount();
        break;
    case Qt::Key_F8:
        if (m_controller.cartReady())
            send(false);
        break;
    case Qt::Key_F9:
        if (m_controller.cartReady() && m_inputs.canTakePayment)
            send(true);
        break;
    case Qt::Key_Escape:
        clearSearch();
        break;
    // Keys without a meaning here go to the base class and leave before the accept below, so that
    // a parent can still have them.
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // A shortcut whose condition failed, such as F6 with an empty cart, is accepted too and goes
    // no further.
    event->accept();
}

// A reader's code sent while the focus was in another field (the table, the note) goes to the
// search, as the code read into the search itself does, and the field keeps what it held.
void PosPage::searchFor(const QString& code)
{
    m_menu->search()->setText(code);
    // Setting the text from code does not emit textEdited, the signal the menu area listens to, so
    // the controller has to be told separately.
    m_controller.setQuery(code);
}

void PosPage::clearSearch()
{
    QLineEdit* search = m_menu->search();
    // With an empty field Escape does nothing, which spares the controller a query that changes
    // nothing.
    if (search->text().isEmpty())
        return;
    search->clear();
    m_controller.setQuery(QString());
}

// ---- feedback ----

void PosPage::snack(const QString& text)
{
    PosCartPanel::showNotice(this, text);
}

QString PosPage::failText(const ActionFailure& failure) const
{
    return actionFailText(PosStrings(language()), failure);
}

// ---- the cart ----

void PosPage::addItem(const MenuItem& item)
{
    // A tap on an item that cannot be sold is ignored without a message.
    if (!isSellable(item))
        return;
    // When the item yields a line by itself it goes straight into the cart; otherwise the modifier
    // sheet asks for the rest.
    if (const std::optional<CartLine> line = directLine(item)) {
        m_controller.addLine(*line);
        return;
    }
    launchTask(composeLine(item), kCounterLogTag, this);
}

QCoro::Task<> PosPage::composeLine(MenuItem item)
{
    // The page may be destroyed while the sheet is open, so it is watched weakly and checked
    // before any member is used after the wait. The item is a copy for the same reason: the
    // reference that came with the tap need not last that long.
    QPointer<PosPage> self(this);
    auto composing = showModifierSheet(this, std::move(item), language());
    const std::optional<CartLine> line = co_await std::move(composing);
    // No line means that the sheet gave none, and the cart stays as it is.
    if (self && line)
        m_controller.addLine(*line);
}

void PosPage::openCartSheet()
{
    // One sheet at a time: a second tap on the bar while it is open is ignored.
    if (m_sheet)
        return;
    // The sheet calls back to have its panel filled, so the page stays the one place that knows
    // the permission and the state of the sale.
    auto* sheet = new PosCartSheet(
        m_controller, language(), [this](PosCartPanel& panel) { rebuildPanel(panel); }, this);
    // Closing also deletes the sheet, including when rebuild closes it because the page became
    // wide.
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    connect(sheet, &PosCartSheet::sendRequested, this, &PosPage::send);
    connect(sheet, &PosCartSheet::holdRequested, this, &PosPage::hold);
    connect(sheet, &PosCartSheet::discountRequested, this, &PosPage::discount);
    m_sheet = sheet;
    sheet->open();
}

// ---- sending and paying ----

void PosPage::send(bool thenPay)
{
    // Its end is told here, or on the next page when this one went meanwhile.
    launchTask(m_sale.sendAndTell(thenPay && m_inputs.canTakePayment), kCounterLogTag, &m_sale);
}

void PosPage::tell(const PosSaleFlow::Sent& sent)
{
    const PosStrings strings(language());
    // Why the cart came back is told on the counter: while another tab is shown, once it shows again.
    if (sent.refused && isVisible())
        snack(failText(*sent.refused));
    else if (sent.refused)
        m_untoldRefusal = sent.refused;
    // These messages do not depend on the refusal above. A saved operation is worded by the
    // connection and by whether payment is open; otherwise an unpaid order is told of by its
    // number, if it has one. With none of this set nothing is said here.
    if (sent.saved)
        snack(queuedActionText(strings, m_controller.online(), sent.unpaid));
    else if (sent.unpaid && sent.number)
        snack(strings(u"sent_pay_later", {{QStringLiteral("n"), QString::number(*sent.number)}}));
}

void PosPage::hold()
{
    launchTask(holdCart(), kCounterLogTag, this);
}

QCoro::Task<> PosPage::holdCart()
{
    QPointer<PosPage> self(this);
    auto holding = m_sale.hold();
    const std::optional<ActionFailure> failure = co_await std::move(holding);
    // Only a failure is told; a cart that was held gives no message here.
    if (self && failure)
        snack(failText(*failure));
}

void PosPage::discount()
{
    launchTask(askCartDiscount(), kCounterLogTag, this);
}

QCoro::Task<> PosPage::askCartDiscount()
{
    QPointer<PosPage> self(this);
    // These references into the controller are read only to build the call below, before the wait.
    // Afterwards the draft alone is used, since the cart may have changed meanwhile.
    const Cart& cart = m_controller.cart();
    const KitchenSettings& settings = m_controller.settings();
    auto asking = askDiscount(this, language(), !m_inputs.isManager, cart.discount, cart.linesTotalMinor(),
                              settings.maxCashierDiscountAmountMinor, settings.maxCashierDiscountPercent);
    const std::optional<DiscountDraft> draft = co_await std::move(asking);
    // No draft leaves the present discount alone, unlike a removal: a draft of 10 percent sets the
    // discount, one of 0 percent clears it.
    if (!self || !draft)
        co_return;
    // The removal marker, or a percent of 0, takes the discount away.
    if (isDiscountRemoval(*draft) || (draft->percent && *draft->percent == 0))
        m_controller.setDiscount(std::nullopt);
    else
        m_controller.setDiscount(*draft);
}

// ---- the top bar ----

void PosPage::openOrders(bool today)
{
    // The sheet takes the print service by reference, so without one it cannot be opened.
    if (!m_inputs.printService)
        return;
    // The callbacks capture the controller and a weak pointer to the sale instead of the page, so
    // neither reaches into the page if it goes first.
    PosController* controller = &m_controller;
    const auto add = [controller](const PosOrder& order) { controller->openTab(order); };
    const QPointer<PosSaleFlow> sale(&m_sale);
    const auto pay = [sale](PosOrder order) { return payThrough(sale, std::move(order)); };
    launchTask(showOrdersSheet(this, m_controller, m_inputs.canTakePayment, add, pay, *m_inputs.printService,
                               printOnly(), today, language()),
               kCounterLogTag, this);
}

void PosPage::openHolds()
{
    launchTask(showHoldsSheet(this, m_controller, language()), kCounterLogTag, this);
}

void PosPage::openDisplay()
{
    // The program's only channel reaches no second screen.
    m_display->channel();
    snack(PosStrings(language())(u"cd_unsupported"));
}

void PosPage::openShortcuts()
{
    launchTask(showShortcutsHelp(this, language()), kCounterLogTag, this);
}

void PosPage::openShift()
{
    launchTask(showOpenShift(this, m_controller, language()), kCounterLogTag, this);
}

void PosPage::moveCash()
{
    launchTask(showCashMove(this, m_controller, language()), kCounterLogTag, this);
}

QCoro::Task<> PosPage::closeShift()
{
    QPointer<PosPage> self(this);
    auto closing = showCloseShift(this, m_controller, language());
    const std::optional<PosShift> closed = co_await std::move(closing);
    // A shift comes back only when one was closed, so leaving the dialog says nothing.
    if (self && closed)
        snack(PosStrings(language())(u"shift_closed_ok"));
}

void PosPage::openZReport()
{
    if (m_inputs.printService)
        launchTask(showZReport(this, m_controller, *m_inputs.printService, language()), kCounterLogTag, this);
}

// ---- operations that reached the platform ----

void PosPage::onSynced(const PendingOp& op, const PosOrder& order)
{
    // A payment brings no new dishes, so it is neither announced as sent nor printed for the
    // kitchen.
    if (op.kind == PendingOp::pay)
        return;
    snack(PosStrings(language())(u"sent_ok", {{QStringLiteral("n"), QString::number(order.number)}}));
    // Without print preferences automatic kitchen tickets count as off; a print-only counter still
    // prints them.
    const bool autoKitchen = m_inputs.printPrefs && m_inputs.printPrefs->autoKitchen();
    if (!m_inputs.printService || !(printOnly() || autoKitchen))
        return;
    // The round stays empty for anything but an addition; for an addition it is worked out from
    // the order as synced, and passed along so the ticket can be tied to that round.
    std::optional<int> round;
    if (op.kind == PendingOp::add)
        round = additionRound(order);
    m_inputs.printService->printKitchenLater(order.id, round);
}

} // namespace velmora
