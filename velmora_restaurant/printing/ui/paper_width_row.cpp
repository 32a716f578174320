/*
 * Shows the paper width as two checkable buttons that mirror a value held by the owner. A click
 * goes through choose(), which puts the old selection back and only reports the wish; the owner
 * answers with setWidth(), which moves the mark.
 */
#include "velmora_restaurant/printing/ui/paper_width_row.h"

#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/text_table.h"
#include "velmora_foundation/ui/style_kinds.h"
#include "velmora_restaurant/printing/data/receipt_prefs.h"
#include "velmora_restaurant/printing/l10n/printer_texts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace velmora {

PaperWidthRow::PaperWidthRow(const QString& key, QWidget* parent)
    : QWidget{parent}, m_label{new QLabel{this}}, m_wide{new VmChipButton{ltrIsolate(u"80 mm"), this}},
      m_narrow{new VmChipButton{ltrIsolate(u"58 mm"), this}}
{
    setObjectName(key);
    QFont bold = m_label->font();
    bold.setBold(true);
    m_label->setFont(bold);
    m_wide->setObjectName(key + QStringLiteral("-80"));
    m_narrow->setObjectName(key + QStringLiteral("-58"));
    auto* row = new QHBoxLayout{this};
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(m_label);
    for (QPushButton* choice : {m_wide, m_narrow}) {
        choice->setCheckable(true);
        // The sizes read left to right in every language.
        row->addWidget(choice);
    }
    row->addStretch(1);
    connect(m_wide, &QPushButton::clicked, this, [this] { choose(ReceiptPrefs::wideMm); });
    connect(m_narrow, &QPushButton::clicked, this, [this] { choose(ReceiptPrefs::narrowMm); });
}

void PaperWidthRow::setLanguage(const QString& languageCode)
{
    m_label->setText(PrinterTexts::paperWidth.pick(languageCode) + QStringLiteral(": "));
}

// A checkable button has already toggled itself when clicked arrives, so setWidth() first undoes
// that. Clicking the chosen width again therefore leaves it checked and emits nothing.
void PaperWidthRow::choose(int mm)
{
    // The selection follows the settings, not the click: it changes when the owner sets it.
    const int current = m_width;
    setWidth(current);
    // Emitted last, so a setWidth() called from the connected slot is not overwritten by the
    // restore above.
    if (mm != current)
        emit chosen(mm);
}

// A width that is neither of the two, such as the initial 0, leaves both buttons unchecked.
// setChecked() does not emit clicked, so this cannot loop back into choose().
void PaperWidthRow::setWidth(int mm)
{
    m_width = mm;
    m_wide->setChecked(mm == ReceiptPrefs::wideMm);
    m_narrow->setChecked(mm == ReceiptPrefs::narrowMm);
}

} // namespace velmora
