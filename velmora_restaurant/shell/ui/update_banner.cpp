/*
 * Draws the update strip from the state of the update controller. The controller's changes, like
 * those of the language and theme, lead to rebuild(), which decides whether the strip shows and
 * then renews its texts and colours. The buttons only pass the click on: one to the controller,
 * the other to the system's URL launcher. Both controllers are held by guarded pointers, so each
 * use checks for null first.
 */
#include "velmora_restaurant/shell/ui/update_banner.h"

#include "plugins/url_launcher_service.h"
#include "velmora_foundation/core/platform/plugins.h"
#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/core/text/text_table.h"
#include "velmora_foundation/ui/follow_language_and_theme.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/style_kinds.h"
#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/shell/l10n/shell_texts.h"
#include "velmora_restaurant/shell/state/update_controller.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QUrl>

namespace velmora {

namespace {
const QColor kBackground = QColor::fromRgba(0xFF203A7E);
} // namespace

UpdateBanner::UpdateBanner(UpdateController* controller, LocaleController* locale, QWidget* parent)
    : QWidget(parent), m_controller(controller), m_locale(locale)
{
    setObjectName(QStringLiteral("update-banner"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 8, 16, 8);
    row->setSpacing(10);
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("update-icon"));
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("update-text"));
    m_text->setWordWrap(true);
    m_later = new VmInkTextButton(this);
    m_later->setObjectName(QStringLiteral("update-later"));
    m_download = new VmSmallButton(this);
    m_download->setObjectName(QStringLiteral("update-download"));
    for (QPushButton* button : {m_later, m_download})
        button->setMinimumHeight(40);
    row->addWidget(icon);
    // The text alone stretches, so it takes the width that the icon and the buttons leave and
    // wraps within it.
    row->addWidget(m_text, 1);
    row->addWidget(m_later);
    row->addWidget(m_download);
    connect(m_later, &QPushButton::clicked, this, [this] {
        // Null once the controller is destroyed; the click then does nothing.
        if (m_controller)
            m_controller->later();
    });
    connect(m_download, &QPushButton::clicked, this, &UpdateBanner::download);
    if (controller)
        connect(controller, &UpdateController::changed, this, &UpdateBanner::rebuild);
    // The theme matters as well as the language: rebuild() copies the surface colour into the
    // texts and the icon, and the copies would go stale.
    followLanguageAndTheme(this, locale, &UpdateBanner::rebuild);
    rebuild();
}

void UpdateBanner::rebuild()
{
    // This show() asks the controller whether there is something to offer; it is not
    // QWidget::show().
    const bool shown = m_controller && m_controller->show();
    // Only hidden here while the banner has no parent: showing it then would open a window.
    if (!shown || parentWidget())
        setVisible(shown);
    // A hidden strip keeps its old texts. They are renewed before use, since the controller's
    // change that brings it back runs rebuild() again.
    if (!shown)
        return;
    const QString language = m_locale ? m_locale->locale() : QStringLiteral("ar");
    const VmScript script = scriptOf(language);
    const QColor surface = vm(this).surface;
    const QFont bold = VmFonts::font(VmTextSpec{14, 1.3, 700, std::nullopt}, script);
    WidgetStyle::keepFont(m_text, bold);
    WidgetStyle::keepTextColor(m_text, surface);
    // Found by the name set in the constructor: the two must stay equal, as the result is used
    // without a null check. The pixmap holds its colour and pixel ratio, so it is drawn anew here.
    findChild<QLabel*>(QStringLiteral("update-icon"))
        ->setPixmap(Icons::pixmap(IconName::update, surface, 20, devicePixelRatioF()));
    // The version is isolated as left-to-right text, so that its digits and dots keep their order
    // within an Arabic sentence. A missing version adds an empty string.
    m_text->setText(shell_texts::updateAvailable.pick(language) +
                    ltrIsolate(m_controller->version().value_or(QString())));
    WidgetStyle::setText(m_later, shell_texts::later.pick(language));
    WidgetStyle::keepTextColor(m_later, surface);
    WidgetStyle::setText(m_download, shell_texts::download.pick(language));
}

void UpdateBanner::download()
{
    // The address is optional, so it is tested before it is dereferenced.
    if (!m_controller || !m_controller->url())
        return;
    if (UrlLauncherService* launcher = Plugins::urlLauncher())
        launcher->launch(QUrl(*m_controller->url()));
}

void UpdateBanner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), kBackground);
}

} // namespace velmora
