/*
 * Shows a tinted strip with retry and dismiss while the print queue holds failed jobs. The buttons
 * call the queue directly, and the strip changes only when the queue reports a change, which leads
 * back to rebuild(). Language and theme changes take the same path, so text, colours and
 * visibility are set in one place.
 */
#include "velmora_restaurant/printing/ui/print_failed_banner.h"

#include "velmora_foundation/core/text/common_words.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/follow_language_and_theme.h"
#include "velmora_foundation/ui/style_kinds.h"
#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_foundation/ui/theme/vm_text_spec.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/printing/l10n/printer_texts.h"
#include "velmora_restaurant/printing/state/print_queue.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace velmora {

namespace {

const VmTextSpec kText{14, 1.3, 700, std::nullopt};

} // namespace

PrintFailedBanner::PrintFailedBanner(PrintQueue* queue, LocaleController* locale, QWidget* parent)
    : QWidget{parent}, m_queue{queue}, m_locale{locale}, m_text{new QLabel{this}}, m_retry{new VmTextButton{this}},
      m_dismiss{new VmTextButton{this}}
{
    setObjectName(QString::fromLatin1(testKey));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_text->setWordWrap(true);
    m_text->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_retry->setObjectName(QString::fromLatin1(retryKey));
    m_dismiss->setObjectName(QString::fromLatin1(dismissKey));
    for (QPushButton* button : {m_retry, m_dismiss}) {
        button->setCursor(Qt::PointingHandCursor);
    }
    auto* row = new QHBoxLayout{this};
    row->setContentsMargins(16, 6, 8, 6);
    row->setSpacing(8);
    row->addWidget(m_text, 1);
    row->addWidget(m_retry);
    row->addWidget(m_dismiss);

    // Without a queue the buttons stay unconnected and rebuild() keeps the strip hidden.
    if (queue) {
        connect(m_retry, &QPushButton::clicked, queue, &PrintQueue::retryFailed);
        connect(m_dismiss, &QPushButton::clicked, queue, &PrintQueue::clearFailed);
        connect(queue, &PrintQueue::changed, this, &PrintFailedBanner::rebuild);
    }
    followLanguageAndTheme(this, locale, &PrintFailedBanner::rebuild);
    // The queue may already hold failed jobs, and changed tells only of later ones.
    rebuild();
}

void PrintFailedBanner::rebuild()
{
    // The guarded pointer reads null once the controller is destroyed, so the text then falls back
    // to Arabic as well.
    const QString lang = m_locale ? m_locale->locale() : QStringLiteral("ar");
    // Tickets go to the printer, not to a browser: the printer's own message.
    m_text->setText(PrinterTexts::printFailed.pick(lang));
    m_text->setFont(VmFonts::font(kText, scriptOf(lang)));
    QPalette palette = m_text->palette();
    palette.setColor(QPalette::WindowText, vm(this).text);
    m_text->setPalette(palette);
    WidgetStyle::setText(m_retry, words::retry.pick(lang));
    WidgetStyle::setText(m_dismiss, words::dismiss.pick(lang));
    // Only hidden or shown inside a parent: showing a widget without one opens it as a window.
    const bool failed = m_queue && !m_queue->failed().isEmpty();
    // An explicit hide() also keeps the strip hidden when its parent is shown later; otherwise Qt
    // would show it along with the parent.
    if (!failed)
        hide();
    else if (parentWidget())
        show();
    // The tint is looked up while painting, so a new theme needs a repaint even when the text and
    // visibility stay the same.
    update();
}

void PrintFailedBanner::paintEvent(QPaintEvent*)
{
    QPainter painter{this};
    QColor tint = vm(this).error;
    // At 14% opacity the background shows through and the text stays readable on it.
    tint.setAlphaF(0.14);
    painter.fillRect(rect(), tint);
}

} // namespace velmora
