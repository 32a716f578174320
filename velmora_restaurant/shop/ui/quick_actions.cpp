/*
 * Offers one-press buttons to pause orders, announce a rush and, when a menu is given, open the
 * sold-out sheet. The shop controller's state decides how the buttons look: a press either ends
 * the running pause or rush directly or opens a dialog first, and the button changes only when the
 * controller's changed signal leads to rebuild(). Dialog tasks hang on the window and hold shop
 * and locale by guarded pointers, so they do not depend on these buttons. A dense form with
 * smaller, wrapping buttons serves the desk bar.
 */
#include "velmora_restaurant/shop/ui/quick_actions.h"

#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/flow_layout.h"
#include "velmora_foundation/ui/follow_language_and_theme.h"
#include "velmora_foundation/ui/swap_guard.h"
#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/menu/ui/sold_out_sheet.h"
#include "velmora_restaurant/shop/domain/shop_log_tag.h"
#include "velmora_restaurant/shop/state/shop_controller.h"
#include "velmora_restaurant/shop/ui/pause_dialog.h"
#include "velmora_restaurant/shop/ui/rush_dialog.h"
#include "velmora_restaurant/shop/ui/shop_action.h"
#include "velmora_restaurant/shop/ui/shop_formatting.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>

namespace velmora {

namespace {

// The dialogs belong to the window, not to the buttons: the board may be rebuilt while one is open,
// and the choice still reaches the shop.
QCoro::Task<> askAndPause(QPointer<QWidget> window, QPointer<ShopController> shop, QPointer<LocaleController> locale)
{
    auto asking = showPauseDialog(window, shopLanguage(locale));
    const std::optional<PauseChoice> choice = co_await std::move(asking);
    // Cancelling gives no choice, and both the shop and the window may have gone while the dialog
    // was open; in each case nothing is sent.
    if (!choice || !shop || !window)
        co_return;
    ShopController* target = shop;
    // The action is launched without being awaited, so the lambda carries its own copy of the
    // choice instead of referring to this coroutine's locals.
    const PauseChoice chosen = *choice;
    launchShopAction(window, *shop, locale, [target, chosen] { return target->pause(chosen.minutes, chosen.reason); });
}

// Same course as askAndPause(), with the extra minutes passed to setRush() before the duration.
QCoro::Task<> askAndRush(QPointer<QWidget> window, QPointer<ShopController> shop, QPointer<LocaleController> locale)
{
    auto asking = showRushDialog(window, shopLanguage(locale));
    const std::optional<RushChoice> choice = co_await std::move(asking);
    if (!choice || !shop || !window)
        co_return;
    ShopController* target = shop;
    const RushChoice chosen = *choice;
    launchShopAction(window, *shop, locale,
                     [target, chosen] { return target->setRush(chosen.extraMinutes, chosen.minutes); });
}

} // namespace

// An outlined button whose one-line label shrinks to fit; filled with the soft yellow while active.
class QuickActions::QuickButton : public QAbstractButton
{
public:
    QuickButton(const char* key, bool dense, QWidget* parent) : QAbstractButton(parent), m_dense(dense)
    {
        setObjectName(QString::fromLatin1(key));
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setCheckable(true);
        setSizePolicy(dense ? QSizePolicy::Fixed : QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    // setChecked() does not emit clicked, so showing the shop's state here never counts as a
    // press.
    void setActive(bool active) { setChecked(active); }
    bool active() const { return isChecked(); }

    QSize sizeHint() const override
    {
        const int height = m_dense ? 32 : 48;
        // Label width plus padding: a label 100 pixels wide asks for 128 by 32 when dense and 132
        // by 48 otherwise.
        return {QFontMetrics(font()).horizontalAdvance(WidgetStyle::shownText(this)) + (m_dense ? 28 : 32), height};
    }
    // A dense button insists on its full label, as its layout can wrap to another line. The large
    // ones share a single row, so they may go down to 60 pixels and shrink their label instead.
    QSize minimumSizeHint() const override { return {m_dense ? sizeHint().width() : 60, sizeHint().height()}; }

protected:
    // The shop's state decides what is active; a press only asks.
    void nextCheckState() override {}

    void paintEvent(QPaintEvent*) override
    {
        const VmColors& colors = vm(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal border = m_dense ? 1 : 2;
        // A pen draws centred on its path, so the box moves in by half the border: 1 pixel for the
        // 2 pixel border, which keeps the whole stroke inside the widget.
        const QRectF box = QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2);
        // Half the box height gives a dense button fully round ends: at 32 pixels high the box is
        // 31 and the radius 15.5.
        const qreal radius = m_dense ? box.height() / 2 : 16;
        if (isChecked()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(colors.brandSoft);
        } else {
            painter.setPen(QPen(colors.outline, border));
            painter.setBrush(m_dense ? QBrush(colors.surface) : QBrush(Qt::transparent));
        }
        painter.drawRoundedRect(box, radius, radius);
        // The ring only once the keyboard moved the focus, as the style draws it.
        if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
            painter.setPen(QPen(colors.focus, 2));
            painter.setBrush(Qt::NoBrush);
            // The ring lies 2 pixels further in and its radius is 2 smaller, so its corners run
            // parallel to those of the button.
            painter.drawRoundedRect(box.adjusted(2, 2, -2, -2), radius - 2, radius - 2);
        }

        // One line: the label shrinks until it fits.
        QFont f = font();
        // Less than the padding in sizeHint(), so at its preferred width a label fits unshrunk,
        // with 8 pixels to spare when dense and 16 otherwise.
        const int room = width() - (m_dense ? 20 : 16);
        // A font set in points reports a pixel size of -1, so the size is read, and later written
        // back, in whichever unit the font uses.
        qreal size = f.pixelSize() > 0 ? f.pixelSize() : f.pointSizeF();
        // Stops at 8 even if the label is still too wide, which also guarantees an end. Pixel
        // sizes are cut to whole numbers: from 13 the steps 12.5 and 12 both give 12, and 11.5
        // gives 11.
        while (size > 8 && QFontMetrics(f).horizontalAdvance(WidgetStyle::shownText(this)) > room) {
            size -= 0.5;
            if (f.pixelSize() > 0)
                f.setPixelSize(static_cast<int>(size));
            else
                f.setPointSizeF(size);
        }
        QColor ink = colors.text;
        if (!isEnabled())
            ink.setAlphaF(0.45);
        painter.setFont(f);
        painter.setPen(ink);
        painter.drawText(rect(), Qt::AlignCenter, WidgetStyle::shownText(this));
    }

private:
    bool m_dense;
};

// Without a menu there is no sold-out button; the rest is the same.
QuickActions::QuickActions(ShopController& shop, bool dense, LocaleController* locale, QWidget* parent)
    : QuickActions(shop, nullptr, dense, locale, parent)
{
}

QuickActions::QuickActions(ShopController& shop, MenuListController* menu, bool dense, LocaleController* locale,
                           QWidget* parent)
    : QWidget(parent), m_shop(&shop), m_locale(locale), m_menu(menu), m_dense(dense)
{
    setObjectName(QStringLiteral("quick-actions"));
    m_pause = new QuickButton("qa-pause", dense, this);
    m_rush = new QuickButton("qa-rush", dense, this);
    if (menu)
        m_soldOut = new QuickButton("qa-soldout", dense, this);
    if (dense) {
        auto* layout = new FlowLayout(this, 8, 8);
        layout->addWidget(m_pause);
        layout->addWidget(m_rush);
        if (m_soldOut)
            layout->addWidget(m_soldOut);
    } else {
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(8);
        // The stretch factors share the width by 10, 7 and 6: in 476 pixels, less two gaps of 8,
        // the buttons get 200, 140 and 120.
        layout->addWidget(m_pause, 10);
        layout->addWidget(m_rush, 7);
        if (m_soldOut)
            layout->addWidget(m_soldOut, 6);
    }
    // Listens to clicked rather than toggled, since nextCheckState() keeps a press from toggling
    // anything.
    connect(m_pause, &QAbstractButton::clicked, this, &QuickActions::pressPause);
    connect(m_rush, &QAbstractButton::clicked, this, &QuickActions::pressRush);
    if (m_soldOut)
        connect(m_soldOut, &QAbstractButton::clicked, this, &QuickActions::pressSoldOut);
    connect(&shop, &ShopController::changed, this, &QuickActions::rebuild);
    followLanguageAndTheme(this, locale, &QuickActions::rebuild);
    rebuild();
}

// Reads the shop afresh each time and copes with a shop that is gone or has no state yet: both
// buttons are then disabled and inactive.
void QuickActions::rebuild()
{
    const QString language = shopLanguage(m_locale);
    const std::optional<ShopState> state = m_shop ? m_shop->state() : std::nullopt;
    // Also false while an action is under way, so a second one cannot be started from here until
    // the shop reports a change.
    const bool usable = m_shop && state && !m_shop->busy();
    const bool paused = state && state->pause;
    const bool rushing = state && state->rush;

    for (QuickButton* button : {m_pause, m_rush}) {
        WidgetStyle::keepFont(button, language, m_dense ? 13 : 14, 700);
        button->setEnabled(usable);
    }
    WidgetStyle::setText(m_pause, (paused ? shop_texts::resumeOrders : shop_texts::pauseOrders).pick(language));
    // Resume turns into Pause where it stands: the second click of a double-click does not pause.
    // Before the state is known the button stands for nothing yet.
    if (state)
        SwapGuard::standFor(m_pause, paused ? 1 : 0);
    m_pause->setActive(paused);
    WidgetStyle::setText(m_rush, shop_texts::rushTitle.pick(language));
    m_rush->setActive(rushing);
    // Not tied to `usable`: the sheet works on the menu, so this button stays enabled while the
    // shop is busy or not yet loaded.
    if (m_soldOut) {
        WidgetStyle::keepFont(m_soldOut, language, m_dense ? 13 : 14, 700);
        WidgetStyle::setText(m_soldOut, shop_texts::soldOutButton.pick(language));
        m_soldOut->setAccessibleName(WidgetStyle::shownText(m_soldOut));
        m_soldOut->updateGeometry();
        m_soldOut->update();
    }
    // Runs after the texts are set, because it reads them. The preferred width depends on the
    // label, so the layout must be told to measure again when "pause" turns into "resume" or the
    // language changes.
    for (QuickButton* button : {m_pause, m_rush}) {
        button->setAccessibleName(WidgetStyle::shownText(button));
        button->updateGeometry();
        button->update();
    }
}

void QuickActions::pressPause()
{
    if (!m_shop || !m_shop->state())
        return;
    // The state is read at the press. Resuming needs no answers and starts at once; pausing goes
    // through the dialog. Both are tied to the window, so they are not bound to the life of this
    // widget.
    if (m_shop->state()->pause)
        launchShopAction(window(), *m_shop, m_locale, [shop = m_shop] { return shop->resume(); });
    else
        launchTask(askAndPause(window(), m_shop, m_locale), kShopLogTag, window());
}

void QuickActions::pressRush()
{
    if (!m_shop || !m_shop->state())
        return;
    // Zero extra minutes ends a running rush, so no dialog is needed; starting one asks for the
    // figures first.
    if (m_shop->state()->rush)
        launchShopAction(window(), *m_shop, m_locale, [shop = m_shop] { return shop->setRush(0); });
    else
        launchTask(askAndRush(window(), m_shop, m_locale), kShopLogTag, window());
}

void QuickActions::pressSoldOut()
{
    // Needs the menu only, so it does not wait for the shop's state as the other two presses do.
    if (m_menu)
        launchTask(showSoldOutSheet(window(), m_menu, shopLanguage(m_locale)), kShopLogTag, window());
}

// The bar without a menu, and therefore without the sold-out button.
DeskQuickBar::DeskQuickBar(ShopController& shop, LocaleController* locale, QWidget* parent)
    : DeskQuickBar(shop, nullptr, locale, parent)
{
}

DeskQuickBar::DeskQuickBar(ShopController& shop, MenuListController* menu, LocaleController* locale, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("desk-quick-bar"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The dense buttons get the whole row to wrap in but stay at its leading edge, which is the
    // right one in a right-to-left layout.
    layout->addWidget(new QuickActions(shop, menu, true, locale, this), 1, Qt::AlignLeading);
}

} // namespace velmora
