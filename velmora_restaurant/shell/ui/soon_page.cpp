#include "velmora_restaurant/shell/ui/soon_page.h"

#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/core/text/text_table.h"

#include <QLabel>
#include <QVBoxLayout>

namespace velmora {

namespace {
constexpr UiText kSoon{u"هذا القسم قيد التجهيز.", u"Cette section est en préparation.",
                       u"This section is being prepared."};
}

SoonPage::SoonPage(LocaleController* locale, QWidget* parent) : QWidget(parent), m_locale(locale)
{
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("coming-soon"));
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    if (locale)
        connect(locale, &LocaleController::changed, this, &SoonPage::rebuild);
    rebuild();
}

void SoonPage::rebuild()
{
    m_text->setText(kSoon.pick(m_locale ? m_locale->locale() : QStringLiteral("ar")));
}

} // namespace velmora
