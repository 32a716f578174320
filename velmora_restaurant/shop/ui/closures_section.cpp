/*
 * Draws the closures as cards under a heading and a note, and reports taps as signals without
 * changing the list itself. The constructor builds the lasting widgets without words; display()
 * fills them and makes the cards. Nothing here follows the language, the theme or the list, so the
 * owner calls display() again after each such change.
 */
#include "velmora_restaurant/shop/ui/closures_section.h"

#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/display_text.h"
#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/style_kinds.h"
#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/vm_card.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/shop/l10n/hours_texts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora {

ClosuresSection::ClosuresSection(QWidget* parent) : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    m_heading = new QLabel;
    column->addWidget(m_heading);
    m_note = new QLabel;
    m_note->setWordWrap(true);
    column->addWidget(m_note);
    m_empty = new QLabel;
    m_empty->setObjectName(QString::fromLatin1(emptyKey));
    column->addWidget(m_empty);
    m_list = new QWidget;
    m_listLayout = new QVBoxLayout(m_list);
    m_listLayout->setContentsMargins(0, 0, 0, 0);
    m_listLayout->setSpacing(8);
    column->addWidget(m_list);
    m_add = new VmOutlinedButton;
    m_add->setObjectName(QString::fromLatin1(addKey));
    // As wide as its text: the icon stays beside the words in either direction.
    column->addWidget(m_add, 0, Qt::AlignLeft);
    connect(m_add, &QPushButton::clicked, this, &ClosuresSection::addTapped);
}

// A closure from 5 May to 5 May shows that one day; from 5 May to 7 May it fills the range text
// with both days.
QString ClosuresSection::datesText(const QString& languageCode, const Closure& closure)
{
    if (closure.from == closure.to)
        return dayText(closure.from);
    return hours_texts::range.fill(
        languageCode, {{QStringLiteral("from"), dayText(closure.from)}, {QStringLiteral("to"), dayText(closure.to)}});
}

void ClosuresSection::display(const QString& languageCode, const QList<Closure>& closures, bool busy)
{
    using namespace hours_texts;
    const VmColors& colors = vm(this);
    WidgetStyle::setRole(m_heading, languageCode, VmTextRole::titleMedium);
    m_heading->setText(closuresTitle.pick(languageCode));
    m_note->setText(closuresNote.pick(languageCode));
    WidgetStyle::setTextColor(m_note, colors.textMuted);
    m_empty->setText(noClosures.pick(languageCode));
    WidgetStyle::setTextColor(m_empty, colors.textMuted);
    m_empty->setVisible(closures.isEmpty());

    // The cards follow the controller's list: drawn afresh each time.
    while (QLayoutItem* item = m_listLayout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // The redraw may come from a click on a button inside this very card, so the card is
            // hidden now and destroyed later by the event loop.
            widget->hide();
            widget->deleteLater();
        }
        // takeAt() gives the layout item to the caller, and deleting the item does not delete its
        // widget.
        delete item;
    }
    for (int i = 0; i < closures.size(); ++i)
        m_listLayout->addWidget(card(languageCode, i, closures[i], busy));
    // Hidden when empty, or the column would still keep its spacing of 8 for it.
    m_list->setVisible(!closures.isEmpty());

    WidgetStyle::setText(m_add, addClosure.pick(languageCode));
    // The icon is drawn in a theme colour, so it is made again with each display().
    m_add->setIcon(Icons::icon(IconName::add, colors.text));
    m_add->setEnabled(!busy);
}

// The index serves only the object names: once the first closure is removed, the former
// "closure-1" is drawn as "closure-0".
QWidget* ClosuresSection::card(const QString& languageCode, int index, const Closure& closure, bool busy)
{
    const VmColors& colors = vm(this);
    auto* inner = new QWidget;
    auto* row = new QHBoxLayout(inner);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    auto* icon = new QLabel;
    // Drawn for the screen's pixel ratio: 24 logical pixels are 48 real ones at a ratio of 2.
    icon->setPixmap(Icons::pixmap(IconName::calendar, colors.link, 24, devicePixelRatioF()));
    row->addWidget(icon, 0, Qt::AlignTop);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    // The days keep their digits in order inside an Arabic sentence.
    texts->addWidget(WidgetStyle::bidiText(inner, datesText(languageCode, closure), colors.text, languageCode,
                                           VmTextRole::bodyLarge, true,
                                           QStringLiteral("closure-") + QString::number(index)));
    // A missing reason and an empty one look the same: no second line.
    if (closure.reason && !closure.reason->isEmpty()) {
        // A reason typed in another script still starts where the page's lines start.
        texts->addWidget(
            WidgetStyle::bidiText(inner, *closure.reason, colors.textMuted, languageCode, VmTextRole::bodySmall));
    }
    // The stretch gives the texts the spare width and keeps the delete button at the row's end.
    row->addLayout(texts, 1);

    auto* remove = new QToolButton;
    remove->setObjectName(QStringLiteral("closure-delete-") + QString::number(index));
    remove->setAutoRaise(true);
    remove->setIcon(Icons::icon(IconName::deleteForever, colors.error));
    remove->setIconSize(QSize(22, 22));
    remove->setToolTip(hours_texts::deleteClosure.pick(languageCode));
    // The button has no text, so screen readers need this name.
    remove->setAccessibleName(hours_texts::deleteClosure.pick(languageCode));
    remove->setEnabled(!busy);
    // The lambda keeps its own copy of the closure, since the list passed to display() may have
    // changed by the time of the click. The signal thus names the closure itself and not its
    // position.
    connect(remove, &QToolButton::clicked, this, [this, closure] { emit deleteTapped(closure); });
    row->addWidget(remove, 0, Qt::AlignVCenter);

    return new VmCard(inner, QMargins{16, 12, 12, 12});
}

} // namespace velmora
