#include "velmora_restaurant/shop/ui/desk_kpi.h"

#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_foundation/ui/start_aligned.h"
#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QLabel>
#include <QRawFont>
#include <QResizeEvent>
#include <QTextLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace velmora {

namespace {

// The taller of the Arabic and the Latin typeface's lines at a size and weight. Both are read from
// the glyph runs of a digit and an Arabic letter in the interface's own font, which draws the other
// script with the fallback the card's texts load anyway: a font of the other script's asked for
// itself would load font engines that nothing on screen draws with.
int tallestLine(qreal size, int weight)
{
    const VmThemeContext* theme = VmThemeContext::active();
    const bool arabic = !theme || theme->theme().script() == VmScript::arabic;
    const QFont font = WidgetStyle::sizedFont(arabic ? u"ar" : u"fr", size, weight);
    int tallest = QFontMetrics(font).height();
    QTextLayout sample{QStringLiteral("0\u0627"), font};
    sample.beginLayout();
    sample.createLine();
    sample.endLayout();
    for (const QGlyphRun& run : sample.glyphRuns()) {
        const QRawFont face = run.rawFont();
        // Rounded each on its own, as QFontMetrics::height() does.
        tallest = std::max(tallest, qRound(face.ascent()) + qRound(face.descent()));
    }
    return tallest;
}

// The longest start of `names` that fits `room` in `font`, the names left out counted by "+N"; the
// count alone when not even the first name fits with it.
QString namesThatFit(const QStringList& names, const QString& separator, const QFont& font, int room)
{
    const QFontMetricsF metrics(font);
    const auto more = [](qsizetype left) { return signedFigure(left, QString::number(left)); };
    for (qsizetype shown = names.size(); shown > 0; --shown) {
        QString text = names.first(shown).join(separator);
        if (shown < names.size())
            text += QLatin1Char(' ') + more(names.size() - shown);
        if (metrics.horizontalAdvance(text) <= room)
            return text;
    }
    return more(names.size());
}

} // namespace

DeskKpi::DeskKpi(QString label, QString value, std::optional<QString> valueKey, bool alert, QWidget* parent)
    : VmCard(nullptr, QMargins(14, 10, 14, 10), std::nullopt, 1, parent), m_label(std::move(label)),
      m_value(std::move(value)), m_alert(alert)
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    m_labelText = new QLabel(content);
    m_valueText = new BidiText(content);
    if (valueKey)
        m_valueText->setObjectName(*valueKey);
    // One height whatever script the texts are in and however the card's direction settles: the
    // board under the figures must not move when the figures arrive.
    static const int labelHeight = tallestLine(12, 700);
    static const int valueHeight = tallestLine(22, 800);
    m_labelText->setFixedHeight(labelHeight);
    m_valueText->setFixedHeight(valueHeight);
    column->addWidget(m_labelText);
    column->addWidget(m_valueText);
    column->addStretch();
    setChild(content);
    setMinimumWidth(80);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    if (VmThemeContext* theme = VmThemeContext::active())
        connect(theme, &VmThemeContext::changed, this, &DeskKpi::restyle);
    restyle();
}

// The board sets every figure at each of its rebuilds: a figure that did not change costs nothing.
void DeskKpi::setLabel(QString label)
{
    if (label == m_label)
        return;
    m_label = std::move(label);
    restyle();
}

void DeskKpi::setValue(QString value)
{
    if (value == m_value && m_names.isEmpty())
        return;
    m_value = std::move(value);
    m_names.clear();
    restyle();
}

void DeskKpi::setNames(QStringList names, QString separator)
{
    if (names == m_names && separator == m_separator)
        return;
    m_value = names.join(separator);
    m_names = std::move(names);
    m_separator = std::move(separator);
    restyle();
}

void DeskKpi::setAlert(bool alert)
{
    if (alert == m_alert)
        return;
    m_alert = alert;
    restyle();
}

void DeskKpi::restyle()
{
    const VmColors& colors = vm(this);
    setBorderColor(m_alert ? std::optional<QColor>(colors.error) : std::nullopt);
    setBorderWidth(m_alert ? 2 : 1);
    // The card is given its texts ready made; only their script matters, and Arabic is the one
    // right-to-left language of the interface.
    const QString language = layoutDirection() == Qt::RightToLeft ? QStringLiteral("ar") : QStringLiteral("fr");
    WidgetStyle::keepFont(m_labelText, language, 12, 700);
    WidgetStyle::keepFont(m_valueText, language, 22, 800);
    WidgetStyle::keepTextColor(m_labelText, m_alert ? colors.error : colors.textMuted);
    WidgetStyle::keepTextColor(m_valueText, colors.text);
    alignToStart(m_labelText, language);
    const int room = qMax(20, width() - 28);
    m_labelText->setText(m_labelFit.fit(m_label, m_labelText->font(), room));
    m_labelText->setToolTip(m_label);
    // A value too long for the card is cut, the marks of its numbers kept; a list loses whole names.
    m_valueText->setText(m_names.isEmpty() ? m_valueFit.fit(m_value, m_valueText->font(), room)
                                           : namesThatFit(m_names, m_separator, m_valueText->font(), room));
    m_valueText->setToolTip(m_value);
}

void DeskKpi::resizeEvent(QResizeEvent* event)
{
    VmCard::resizeEvent(event);
    // The texts are cut to the width; a change of height cuts nothing.
    if (event->size().width() != event->oldSize().width())
        restyle();
}

void DeskKpi::changeEvent(QEvent* event)
{
    VmCard::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        restyle();
}

} // namespace velmora
