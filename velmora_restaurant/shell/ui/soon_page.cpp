/*
 * Shows one centred sentence and rewrites it each time the locale controller reports a change.
 */
#include "velmora_restaurant/shell/ui/soon_page.h"

#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/core/text/text_table.h"
#include "velmora_restaurant/shell/l10n/shell_texts.h"

#include <QLabel>
#include <QVBoxLayout>

namespace velmora {

SoonPage::SoonPage(LocaleController* locale, QWidget* parent) : QWidget(parent), m_locale(locale)
{
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("coming-soon"));
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    // Without a controller there is no signal to follow, so the text set by rebuild() below stays.
    if (locale)
        connect(locale, &LocaleController::changed, this, &SoonPage::rebuild);
    rebuild();
}

void SoonPage::rebuild()
{
    // The same fallback language, "ar", serves when there is no controller to ask.
    m_text->setText(shell_texts::soon.pick(m_locale ? m_locale->locale() : QStringLiteral("ar")));
}

} // namespace velmora
