/*
 * Lets the user pick one restaurant from a modal sheet and hands the choice to the selection.
 * showRestaurantSwitcher() builds the sheet, waits for it to close, reads the chosen id and only
 * then calls select(). A row's click stores its id in the sheet and accepts it, so the id is in
 * place when the wait ends. The texts are picked once, in the language given at construction.
 */
#include "velmora_restaurant/shell/ui/restaurant_switcher.h"

#include "velmora_foundation/core/restaurant/restaurant_selection.h"
#include "velmora_foundation/core/text/text_table.h"
#include "velmora_foundation/ui/run_dialog.h"
#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/shell/l10n/shell_texts.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace velmora {

namespace {

// Fixed here, so the radio mark keeps one colour while the text and the hover fill come from vm().
const QColor kRestaurantSwitcherAccent = QColor::fromRgba(0xFFD93A2B);

// One restaurant: a radio mark and the name, at least 52 pixels high.
class SwitchRow : public QAbstractButton
{
public:
    SwitchRow(const QString& name, bool current, VmScript script, QWidget* parent)
        : QAbstractButton(parent), m_current(current)
    {
        WidgetStyle::setText(this, name);
        setAccessibleName(name);
        setCursor(Qt::PointingHandCursor);
        setFont(VmFonts::font(VmTextSpec{16, 1.3, current ? 700 : 500, std::nullopt}, script));
        setMinimumHeight(52);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    bool isCurrent() const { return m_current; }
    QSize sizeHint() const override
    {
        return {QFontMetrics(font()).horizontalAdvance(WidgetStyle::shownText(this)) + 64, 52};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const VmColors& colors = vm(this);
        if (underMouse())
            painter.fillRect(rect(), colors.surfaceLow);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        // The mark is 22 pixels wide and 16 from the leading edge: in a row 360 wide it starts at
        // x = 16, or at 360 - 16 - 22 = 322 from right to left. In a row 52 high it starts at y =
        // 15.
        const QRectF mark(rtl ? width() - 16 - 22 : 16, (height() - 22) / 2.0, 22, 22);
        painter.setPen(QPen(kRestaurantSwitcherAccent, 2));
        painter.setBrush(Qt::NoBrush);
        // The 2-pixel pen is centred on the outline, so one pixel of inset keeps the ring inside
        // the 22-pixel box.
        painter.drawEllipse(mark.adjusted(1, 1, -1, -1));
        if (m_current) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(kRestaurantSwitcherAccent);
            // An inset of 6 on each side leaves a dot of 10 pixels.
            painter.drawEllipse(mark.adjusted(6, 6, -6, -6));
        }
        painter.setPen(colors.text);
        painter.setFont(font());
        // 54 is the 16-pixel margin, the mark's 22 and a gap of 16; the far side keeps 16. A row
        // 360 wide leaves 290 for the name, and a longer one is elided.
        const QRect textBox = rect().adjusted(rtl ? 16 : 54, 0, rtl ? -54 : -16, 0);
        painter.drawText(
            textBox, Qt::AlignLeft | Qt::AlignVCenter,
            QFontMetrics(font()).elidedText(WidgetStyle::shownText(this), Qt::ElideRight, textBox.width()));
    }

private:
    bool m_current;
};

} // namespace

RestaurantSwitcher::RestaurantSwitcher(const QString& language, const QString& currentId,
                                       const QList<RestaurantRef>& restaurants, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("restaurant-switcher"));
    setWindowTitle(shell_texts::switchRestaurant.pick(language));
    setModal(true);
    const VmScript script = scriptOf(language);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 10, 0, 16);
    column->setSpacing(4);

    auto* handle = new QWidget(this);
    handle->setFixedSize(40, 4);
    WidgetStyle::setFill(handle, vm(this).outline, 2);
    column->addWidget(handle, 0, Qt::AlignHCenter);
    column->addSpacing(8);

    auto* title = new QLabel(shell_texts::switchRestaurant.pick(language), this);
    title->setObjectName(QStringLiteral("switch-title"));
    title->setFont(VmFonts::font(VmTextSpec::of(script, VmTextRole::titleLarge), script));
    title->setContentsMargins(16, 0, 16, 8);
    column->addWidget(title);

    for (const RestaurantRef& restaurant : restaurants) {
        auto* row = new SwitchRow(rowName(language, restaurant), restaurant.id == currentId, script, this);
        row->setObjectName(QStringLiteral("switch-") + restaurant.id);
        // Copied for the handler, which runs long after the loop's reference has gone.
        const QString id = restaurant.id;
        connect(row, &QAbstractButton::clicked, this, [this, id] {
            // Stored before accept(), because whoever waits for the sheet reads chosen() once it
            // has closed.
            m_chosen = id;
            accept();
        });
        column->addWidget(row);
    }
    setMinimumWidth(360);
}

QString RestaurantSwitcher::rowName(const QString& language, const RestaurantRef& restaurant)
{
    // Tested before nameFor(), so an empty display name gives the id even if the restaurant has a
    // name for the language.
    if (restaurant.displayName.isEmpty())
        return restaurant.id;
    return restaurant.nameFor(language);
}

void RestaurantSwitcher::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), vm(this).surface);
}

QCoro::Task<> showRestaurantSwitcher(QWidget* context, QString language, QString currentId,
                                     QList<RestaurantRef> restaurants, RestaurantSelection* selection)
{
    // The coroutine is suspended while the sheet is open, and either object may be destroyed
    // meanwhile; the guarded pointers then turn null.
    QPointer<RestaurantSelection> target(selection);
    QPointer<RestaurantSwitcher> sheet(new RestaurantSwitcher(language, currentId, restaurants, context));
    auto running = runDialog(sheet);
    const int result = co_await std::move(running);
    // The sheet is a child of `context` and is deleted with it, which leaves no choice to read.
    if (!sheet)
        co_return;
    const QString chosen = sheet->chosen();
    // Without this each opening would leave a closed sheet behind as a child of `context`. The id
    // was copied first, as chosen() returns a reference into the sheet.
    sheet->deleteLater();
    // A dismissed sheet changes nothing, nor does a choice whose selection object has gone.
    if (result != QDialog::Accepted || !target)
        co_return;
    // The sheet is closed first; selecting may then discard the home that opened it.
    if (!chosen.isEmpty() && target->id() != chosen)
        target->select(chosen);
}

} // namespace velmora
