#include "velmora_foundation/ui/theme/vm_theme_context.h"

#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/form_wheel.h"
#include "velmora_foundation/ui/theme/system_color_scheme.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_foundation/ui/theme/vm_style.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

namespace velmora {

namespace {

VmThemeContext* g_active = nullptr;

// Installed once; QApplication owns it and deletes it if another style ever replaces it.
void installStyle()
{
    static QPointer<VmStyle> style;
    if (style)
        return;
    style = new VmStyle;
    QApplication::setStyle(style);
}

QString languageOf(const LocaleController* locale)
{
    return locale ? locale->locale() : QStringLiteral("ar");
}

} // namespace

VmThemeContext::VmThemeContext(LocaleController* locale, QObject* parent)
    : VmThemeContext{locale, &VmThemeContext::systemPrefersDark, parent}
{
}

VmThemeContext::VmThemeContext(LocaleController* locale, DarkProbe systemIsDark, QObject* parent)
    : QObject{parent}, m_locale{locale},
      m_systemIsDark{std::move(systemIsDark)}, m_theme{VmTheme::build(VmBrightness::light, languageOf(locale))},
      m_originalFont{QApplication::font()}, m_originalStyleSheet{qApp->styleSheet()}
{
    g_active = this;
    VmFonts::load();
    installStyle();
    FormWheel::install();
    if (locale)
        connect(locale, &LocaleController::changed, this, [this] { apply(false); });
    qApp->installEventFilter(this);
    apply(true);
}

VmThemeContext::~VmThemeContext()
{
    if (g_active == this)
        g_active = nullptr;
    if (!qApp)
        return; // the application went first: nothing left to restore
    qApp->removeEventFilter(this);
    m_applying = true;
    qApp->setStyleSheet(m_originalStyleSheet);
    QApplication::setPalette(QPalette{});
    QApplication::setFont(m_originalFont);
}

VmThemeContext* VmThemeContext::active()
{
    return g_active;
}

bool VmThemeContext::systemPrefersDark()
{
    switch (systemColorScheme()) {
    case SystemColorScheme::dark:
        return true;
    case SystemColorScheme::light:
        return false;
    case SystemColorScheme::unknown:
        break;
    }
    // Our own palette hides the platform's: look under it for a moment. A default palette resolves
    // every role from the platform again.
    QPalette system = QGuiApplication::palette();
    if (QCoreApplication::testAttribute(Qt::AA_SetPalette)) {
        const QPalette ours = QGuiApplication::palette();
        QGuiApplication::setPalette(QPalette{});
        system = QGuiApplication::palette();
        QGuiApplication::setPalette(ours);
    }
    return system.color(QPalette::Window).lightness() < system.color(QPalette::WindowText).lightness();
}

void VmThemeContext::forceBrightness(std::optional<VmBrightness> brightness)
{
    m_forced = brightness;
    apply(false);
}

bool VmThemeContext::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_applying && !m_forced) {
        const QEvent::Type type = event->type();
        if (type == QEvent::ThemeChange || (type == QEvent::ApplicationPaletteChange && watched == qApp))
            scheduleSystemCheck();
    }
    return QObject::eventFilter(watched, event);
}

// Every window gets its own ThemeChange: one check after all of them.
void VmThemeContext::scheduleSystemCheck()
{
    if (m_checkPending)
        return;
    m_checkPending = true;
    QTimer::singleShot(0, this, [this] {
        m_checkPending = false;
        apply(false);
    });
}

VmBrightness VmThemeContext::wantedBrightness()
{
    if (m_forced)
        return *m_forced;
    // The probe may swap the application palette for a moment: that is no change of the system.
    m_applying = true;
    const bool dark = m_systemIsDark && m_systemIsDark();
    m_applying = false;
    return dark ? VmBrightness::dark : VmBrightness::light;
}

void VmThemeContext::apply(bool force)
{
    const VmBrightness brightness = wantedBrightness();
    const QString language = languageOf(m_locale);
    if (!force && brightness == m_theme.brightness() && scriptOf(language) == m_theme.script())
        return;
    // Set first: painting during the updates below already reads vm().
    m_theme = VmTheme::build(brightness, language);
    m_applying = true;
    QApplication::setFont(m_theme.defaultFont());
    QApplication::setPalette(m_theme.palette());
    qApp->setStyleSheet(m_theme.styleSheet());
    m_applying = false;
    emit changed();
}

const VmColors& vm(const QWidget* widget)
{
    Q_UNUSED(widget)
    if (const VmThemeContext* context = VmThemeContext::active())
        return context->theme().colors();
    return VmColors::light();
}

} // namespace velmora
