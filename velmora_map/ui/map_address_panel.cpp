/*
 * Builds both faces of the address panel once, as two pages of a stack: the address read from the
 * pin, and a field for writing one. The current page is the only record of whether the user is
 * editing. Pressing the edit button only emits a signal; the page changes when the owner answers
 * with startEditing(), and no method here changes it back.
 */
#include "velmora_map/ui/map_address_panel.h"

#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_map/domain/place_rules.h"
#include "velmora_map/ui/map_clamped_label.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QToolButton>

namespace velmora {

// The child widgets are created without a parent and are adopted when their layout or the stack
// takes them in, which also settles their deletion.
MapAddressPanel::MapAddressPanel(const MapPickerColors& colors, const MapPickerStrings& strings, QWidget* parent)
    : QFrame(parent), m_colors{colors}, m_stack{new QStackedWidget(this)}, m_icon{new QLabel},
      m_street{new MapClampedLabel(2)}, m_edit{new QToolButton}, m_field{new QLineEdit}
{
    setObjectName(QStringLiteral("map-address-panel"));
    WidgetStyle::setFill(this, colors.panel, 16);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(14, 10, 14, 10);
    outer->addWidget(m_stack);

    // The address read from the pin.
    auto* showing = new QWidget;
    auto* row = new QHBoxLayout(showing);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    m_icon->setFixedSize(28, 28);
    row->addWidget(m_icon, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* caption = new QLabel(strings._t(u"streetLabel"));
    caption->setObjectName(QStringLiteral("map-street-label"));
    // Copied from the caption so that only the size differs; the label on the writing page uses
    // the same font.
    QFont small = caption->font();
    small.setPixelSize(12);
    caption->setFont(small);
    WidgetStyle::keepTextColor(caption, colors.muted);
    texts->addWidget(caption);
    m_street->setObjectName(QStringLiteral("map-street"));
    texts->addWidget(m_street);
    // The stretch of 1 gives the texts all the width that the icon and the button leave.
    row->addLayout(texts, 1);
    m_edit->setObjectName(QStringLiteral("map-edit-address"));
    m_edit->setToolTip(strings._t(u"editAddress"));
    // The button shows only an icon, so screen readers need a name for it.
    m_edit->setAccessibleName(strings._t(u"editAddress"));
    m_edit->setIcon(Icons::icon(IconName::edit, colors.accent));
    m_edit->setIconSize(QSize(20, 20));
    m_edit->setAutoRaise(true);
    m_edit->setCursor(Qt::PointingHandCursor);
    row->addWidget(m_edit, 0, Qt::AlignVCenter);
    connect(m_edit, &QToolButton::clicked, this, &MapAddressPanel::editRequested);
    // Added first, so this is page 0, the one shown at the start.
    m_stack->addWidget(showing);

    // The address the user writes.
    auto* writing = new QWidget;
    auto* column = new QVBoxLayout(writing);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto* label = new QLabel(WidgetStyle::literal(strings._t(u"addressLabel")));
    label->setObjectName(QStringLiteral("map-address-label"));
    label->setFont(small);
    WidgetStyle::keepTextColor(label, colors.muted);
    label->setBuddy(m_field);
    column->addWidget(label);
    m_field->setObjectName(QStringLiteral("map-address"));
    m_field->setPlaceholderText(strings._t(u"addressHint"));
    // QLineEdit applies this limit to text set by code too, so a longer address passed to
    // startEditing() is cut.
    m_field->setMaxLength(PlaceRules::maxAddressLength);
    column->addWidget(m_field);
    // Added second, so this is page 1. startEditing() and editing() rely on that number, and a
    // page inserted before it would break both.
    m_stack->addWidget(writing);

    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void MapAddressPanel::showAddress(const QString& line, bool placed, bool resolving)
{
    // While a lookup runs for a placed pin, the icon already has the accent colour, but the line
    // is not bold and the edit button is hidden.
    const bool settled = placed && !resolving;
    m_icon->setPixmap(
        Icons::pixmap(IconName::mapPin, placed ? m_colors.accent : m_colors.muted, 26, devicePixelRatioF()));
    QFont font = m_street->font();
    font.setBold(settled);
    m_street->setFont(font);
    m_street->setText(line);
    m_edit->setVisible(settled);
}

void MapAddressPanel::startEditing(const QString& text)
{
    // Replaces whatever the field held, so calling this again during editing discards what the
    // user has typed.
    m_field->setText(text);
    m_stack->setCurrentIndex(1);
    m_field->setFocus(Qt::OtherFocusReason);
}

bool MapAddressPanel::editing() const
{
    return m_stack->currentIndex() == 1;
}

// Returned as typed, without trimming. It is empty until startEditing() has filled the field.
QString MapAddressPanel::typedText() const
{
    return m_field->text();
}

} // namespace velmora
