/*
 * Paints a stocktake card and keeps room for its counted field, which is made only when first
 * needed. The column holds, from the top, an optional scanned line, a spacer beneath the painted
 * texts, and then either a second spacer or the real field at the same height. Painting queues
 * input(), which swaps that spacer for the field, and a change of unit resizes whichever of the
 * two is there. Field heights are measured on sample widgets and cached by language and kind of
 * field.
 */
#include "velmora_restaurant/stock/ui/count_card.h"

#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/vm_card.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/stock/domain/stock_quantity.h"
#include "velmora_restaurant/stock/l10n/inv_strings.h"
#include "velmora_restaurant/stock/l10n/stock_texts.h"
#include "velmora_restaurant/stock/ui/qty_controller.h"
#include "velmora_restaurant/stock/ui/qty_input.h"

#include <QFontMetrics>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QSpacerItem>
#include <QStyle>
#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr int kSide = 16;
constexpr int kTop = 12;
constexpr int kBottom = 14;
constexpr int kGap = 8;

QFont nameFont(const QString& language)
{
    return WidgetStyle::font(language, VmTextRole::bodyLarge, 700);
}

QFont smallFont(const QString& language)
{
    return WidgetStyle::font(language, VmTextRole::bodySmall);
}

} // namespace

CountCard::CountCard(StockMaterial material, QtyController& counted, QString language, QWidget* parent)
    : QWidget(parent), m_material(std::move(material)), m_counted(&counted), m_language(std::move(language))
{
    setObjectName(QStringLiteral("count-row-") + m_material.id);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The name is painted rather than held by a label, so accessibility tools can learn it only
    // from here.
    setAccessibleName(m_material.name);
    // A painted text says itself whether it fits (see paintEvent).
    setProperty("elided", false);
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(kSide, kTop, kSide, kBottom);
    m_column->setSpacing(kGap);
    // This spacer holds no widget: paintEvent() draws the name and the expected quantity inside
    // its rectangle.
    m_header = new QSpacerItem(0, headerHeight(), QSizePolicy::Minimum, QSizePolicy::Fixed);
    m_column->addItem(m_header);
    m_reserved = new QSpacerItem(0, inputHeight(), QSizePolicy::Minimum, QSizePolicy::Fixed);
    m_column->addItem(m_reserved);
}

void CountCard::setMaterial(const StockMaterial& material)
{
    if (material == m_material)
        return;
    const bool unitChanged = material.unit != m_material.unit;
    m_material = material;
    setAccessibleName(m_material.name);
    if (unitChanged) {
        // Without a field, the counter itself has to be corrected. If it was set to count in
        // kilograms and the material changes from grams to pieces, there is no big unit left to
        // count in.
        if (m_input)
            m_input->setUnit(m_material.unit);
        else if (m_counted && !hasBigUnit(m_material.unit))
            m_counted->setBig(false);
        relayout();
    }
    if (m_scannedLine)
        m_scannedLine->setText(InvStrings(m_language)(u"bc_counting", {{QStringLiteral("n"), m_material.name}}));
    update();
}

void CountCard::setScanned(bool scanned)
{
    // The label's existence is the state itself, so a repeated call with the same value changes
    // nothing.
    if (scanned == (m_scannedLine != nullptr))
        return;
    if (!scanned) {
        m_column->removeWidget(m_scannedLine);
        delete m_scannedLine;
        m_scannedLine = nullptr;
    } else {
        m_scannedLine = WidgetStyle::label(this, "count-scanned");
        m_scannedLine->setText(InvStrings(m_language)(u"bc_counting", {{QStringLiteral("n"), m_material.name}}));
        WidgetStyle::setTextStyle(m_scannedLine, vm(this).success, m_language, VmTextRole::bodyMedium, true);
        // At index 0 the line pushes the header spacer down, and the painted texts move with it
        // because they are placed by the spacer's geometry.
        m_column->insertWidget(0, m_scannedLine);
        m_scannedLine->show();
    }
    updateGeometry();
    update();
}

QtyInput* CountCard::input()
{
    // The result is null only when the field was not made before the counter went away.
    if (m_input || !m_counted)
        return m_input;
    // removeItem() gives the spacer back without deleting it. After the swap m_reserved is null
    // and m_input is set; relayout() relies on one of them being there.
    m_column->removeItem(m_reserved);
    delete m_reserved;
    m_reserved = nullptr;
    m_input = new QtyInput(*m_counted, m_material.unit, InvStrings(m_language)(u"c_counted"),
                           QStringLiteral("count-field-") + m_material.id, m_language, this);
    // Fixed at the height the spacer had, so that the swap does not change the card's size.
    m_input->setFixedHeight(inputHeight());
    m_column->addWidget(m_input);
    m_input->show();
    return m_input;
}

int CountCard::heightAt(int width) const
{
    // When the layout's height does not depend on the width, the size hint holds for any width.
    return m_column->hasHeightForWidth() ? m_column->totalHeightForWidth(width) : sizeHint().height();
}

int CountCard::restingHeight(bool big, const QString& language)
{
    static QHash<QString, int> measured;
    // The key joins the language and the kind of field: for language en it is en+ with the big
    // unit and en- without, so a language has at most two entries.
    const QString key = language + (big ? u'+' : u'-');
    if (const auto found = measured.constFind(key); found != measured.cend())
        return found.value();
    StockMaterial sample;
    sample.unit = big ? QStringLiteral("g") : QStringLiteral("pc");
    QtyController counted;
    // The sample card never gets a field, yet its height is right, because the reserved spacer
    // already has the field's height.
    const CountCard card(sample, counted, language);
    const int height = card.sizeHint().height();
    measured.insert(key, height);
    return height;
}

int CountCard::headerHeight() const
{
    // The gap of 4 between the two lines is repeated in paintEvent(), where the second line is
    // placed, so both must change together.
    return QFontMetrics(nameFont(m_language)).height() + 4 + QFontMetrics(smallFont(m_language)).height();
}

int CountCard::inputHeight() const
{
    // Grams and millilitres have the switch to kilograms or litres under the field; pieces do not.
    static QHash<QString, int> measured;
    const bool switched = hasBigUnit(m_material.unit);
    const QString key = m_language + (switched ? u'+' : u'-');
    if (const auto found = measured.constFind(key); found != measured.cend())
        return found.value();
    QtyController counted;
    QtyInput sample(counted, switched ? QStringLiteral("g") : QStringLiteral("pc"), QStringLiteral("X"), {},
                    m_language);
    // Polishing applies the style and its fonts first, as the size hint depends on them.
    sample.ensurePolished();
    const int height = sample.sizeHint().height();
    measured.insert(key, height);
    return height;
}

void CountCard::relayout()
{
    const int height = inputHeight();
    if (m_input)
        m_input->setFixedHeight(height);
    else
        m_reserved->changeSize(0, height, QSizePolicy::Minimum, QSizePolicy::Fixed);
    // A spacer's new size takes effect only after its layout is invalidated.
    m_column->invalidate();
    updateGeometry();
}

QSize CountCard::sizeHint() const
{
    return {320, m_column->sizeHint().height()};
}

QSize CountCard::minimumSizeHint() const
{
    return {200, m_column->minimumSize().height()};
}

// The field is made later from the event loop, since adding a child and changing the layout should
// not happen in the middle of painting. Several paints may queue the call before it runs, but
// input() makes the field once, and a card destroyed meanwhile drops the call.
void CountCard::paintEvent(QPaintEvent*)
{
    // Coming into sight is when a card needs its field.
    if (!m_input)
        QMetaObject::invokeMethod(
            this, [this] { input(); }, Qt::QueuedConnection);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const VmColors& colors = vm(this);
    QPainterPath frame;
    // The half-pixel inset centres the one-pixel outline on whole pixels. At a width of 320 the
    // frame runs from 0.5 to 319.5, so the line covers 0 to 1 and 319 to 320 and is not clipped.
    frame.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), VmCard::radius, VmCard::radius);
    painter.fillPath(frame, colors.surface);
    painter.setPen(QPen(colors.outlineVariant, 1));
    painter.drawPath(frame);

    const QRect header = m_header->geometry();
    const QFont name = nameFont(m_language);
    const QFont small = smallFont(m_language);
    const QFontMetrics nameMetrics(name);
    const QFontMetrics smallMetrics(small);
    const InvStrings strings(m_language);
    const QString expected =
        strings(u"c_expected", {{QStringLiteral("q"), qtyText(strings, m_material.onHand, m_material.unit)}});
    // In a right-to-left layout left becomes right here. The result is also marked absolute, so
    // the painter does not mirror it a second time.
    const int align = QStyle::visualAlignment(layoutDirection(), Qt::AlignLeft) | Qt::AlignVCenter;
    painter.setLayoutDirection(layoutDirection());
    painter.setFont(name);
    painter.setPen(colors.text);
    const QString shownName = nameMetrics.elidedText(m_material.name, Qt::ElideRight, header.width());
    painter.drawText(QRect(header.left(), header.top(), header.width(), nameMetrics.height()), align, shownName);
    painter.setFont(small);
    painter.setPen(colors.textMuted);
    const QString shownExpected = smallMetrics.elidedText(expected, Qt::ElideRight, header.width());
    painter.drawText(
        QRect(header.left(), header.top() + nameMetrics.height() + 4, header.width(), smallMetrics.height()), align,
        shownExpected);
    // True when either text was shortened to fit the header's width. The value is that of the last
    // paint, so it lags behind a change until the card is painted again.
    setProperty("elided", shownName != m_material.name || shownExpected != expected);
}

} // namespace velmora
