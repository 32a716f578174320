/*
 * Builds one row of the history from an order when constructed: status icon, title over a detail
 * line, and total, inside a card. The texts are fixed from then on; only the detail line reacts to
 * a resize, by being cut again from its full text. A left click or an activating key runs the
 * callback given by the owner, and the accessors return the texts uncut.
 */
#include "velmora_restaurant/orders/ui/history_tile.h"

#include "velmora_foundation/core/text/app_l10n.h"
#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/display_text.h"
#include "velmora_foundation/core/text/text_table.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_foundation/ui/theme/vm_text_spec.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/vm_card.h"
#include "velmora_restaurant/orders/l10n/history_texts.h"
#include "velmora_restaurant/orders/l10n/order_labels.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace velmora {

namespace {

// One line of text cut with an ellipsis when it does not fit.
class ElidedLabel : public QLabel
{
public:
    ElidedLabel(const QString& text, QWidget* parent) : QLabel{parent}, m_full{text}
    {
        // Ignored keeps the text's length out of the layout's width sum, so a long line gives way
        // to the total instead of widening the row. The minimum of 40 keeps it from vanishing.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        setMinimumWidth(40);
        setText(text);
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QLabel::resizeEvent(event);
        // Cut from m_full, not from the text shown, so that widening the tile brings back words an
        // earlier cut removed.
        setText(fontMetrics().elidedText(m_full, Qt::ElideRight, width()));
    }

private:
    QString m_full;
};

QFont historyTileFontOf(const QString& code, VmTextRole role, bool bold = false)
{
    const VmScript script = scriptOf(code);
    QFont font = VmFonts::font(VmTextSpec::of(script, role), script);
    font.setBold(bold);
    return font;
}

} // namespace

HistoryTile::HistoryTile(const Order& order, const QString& languageCode, std::function<void()> onOpen, QWidget* parent)
    : QWidget{parent}, m_onOpen{std::move(onOpen)}
{
    setObjectName(QString::fromLatin1(keyPrefix) + order.id);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    const VmColors& colors = vm(this);
    const AppL10n& l10n = AppL10n::of(languageCode);

    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    m_icon = new QLabel(row);
    // The cross in the error colour is the starting choice and stays for a cancelled order or any
    // status not tested below; a rejected one changes only the icon and keeps the colour.
    IconName kind = IconName::crossCircle;
    QColor color = colors.error;
    if (order.status == OrderStatus::completed) {
        kind = IconName::checkCircle;
        color = colors.success;
    } else if (order.status == OrderStatus::rejected) {
        kind = IconName::blocked;
    }
    m_icon->setPixmap(Icons::pixmap(kind, color, 28, devicePixelRatioF()));
    layout->addWidget(m_icon);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    // The isolate keeps the number's characters in left-to-right order inside a right-to-left
    // title.
    m_title = new QLabel(history_texts::orderNoPrefix.pick(languageCode) + ltrIsolate(order.number), row);
    m_title->setFont(historyTileFontOf(languageCode, VmTextRole::titleMedium, true));
    // Kept as a member because the label may hold only the cut text; detailText() answers with
    // this one.
    m_detailFull = statusLabel(l10n, order.statusCode) + QStringLiteral(" · ") +
                   typeLabel(languageCode, order.typeCode) + QStringLiteral(" · ") + dateTimeText(order.placedAt);
    m_detail = new ElidedLabel(m_detailFull, row);
    m_detail->setFont(historyTileFontOf(languageCode, VmTextRole::bodySmall));
    QPalette muted = m_detail->palette();
    muted.setColor(QPalette::WindowText, colors.textMuted);
    m_detail->setPalette(muted);
    texts->addWidget(m_title);
    texts->addWidget(m_detail);
    // The stretch gives the texts all the width left by the icon and the total.
    layout->addLayout(texts, 1);

    m_total = new QLabel(money(languageCode, order.totalMinor), row);
    m_total->setFont(historyTileFontOf(languageCode, VmTextRole::titleMedium, true));
    layout->addWidget(m_total);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new VmCard(row, QMargins{16, 12, 16, 12}, std::nullopt, 1, this));
}

QString HistoryTile::titleText() const
{
    return m_title->text();
}

QString HistoryTile::detailText() const
{
    return m_detailFull;
}

QString HistoryTile::totalText() const
{
    return m_total->text();
}

// Acts on release and only inside the tile, so dragging off before letting go cancels the tap.
void HistoryTile::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onOpen)
        m_onOpen();
}

// Strong focus lets the tile be reached by Tab, and these keys then do what a click does. Other
// keys, or any key when there is no callback, go to the base class, which ignores them so that a
// parent can handle them.
void HistoryTile::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) &&
        m_onOpen) {
        m_onOpen();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace velmora
