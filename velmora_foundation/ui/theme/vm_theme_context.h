#pragma once

#include "velmora_foundation/ui/theme/vm_theme.h"

#include <QFont>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace velmora {

class LocaleController;

// The theme in force. Applies the palette, the style sheet, the fonts and the style of the theme
// for the interface language and the system's light or dark setting to the whole application, and
// applies them again when either changes; with them, the way its controls take the wheel
// (FormWheel, which stays). The application has one, created after the LocaleController and living
// as long as it does; it restores Qt's own look when destroyed.
class VmThemeContext : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(VmThemeContext)

public:
    // Whether the system is set to dark, asked again on every system theme or palette change.
    using DarkProbe = std::function<bool()>;

    // Follows the system's setting (systemPrefersDark()).
    explicit VmThemeContext(LocaleController* locale, QObject* parent = nullptr);
    VmThemeContext(LocaleController* locale, DarkProbe systemIsDark, QObject* parent = nullptr);
    ~VmThemeContext() override;

    // The context of the running application, or nullptr when there is none.
    static VmThemeContext* active();

    // The system's own setting where it keeps one (Windows); elsewhere the palette the platform
    // gives the application, which is dark when its window colour is darker than its text.
    static bool systemPrefersDark();

    const VmTheme& theme() const { return m_theme; }
    VmBrightness brightness() const { return m_theme.brightness(); }

    // Light or dark whatever the system says (screen tests draw both); std::nullopt follows the
    // system again.
    void forceBrightness(std::optional<VmBrightness> brightness);

signals:
    // The theme in force changed; widgets that paint with vm() colours repaint.
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void scheduleSystemCheck();
    VmBrightness wantedBrightness();
    void apply(bool force);

    QPointer<LocaleController> m_locale;
    DarkProbe m_systemIsDark;
    std::optional<VmBrightness> m_forced;
    VmTheme m_theme;
    bool m_applying{false};
    bool m_checkPending{false};
    QFont m_originalFont;
    QString m_originalStyleSheet;
};

// The colour tokens in force for `widget`. One theme serves the whole application, so every
// widget shares the active context's set; without an active context (a widget built outside the
// application) the light set.
const VmColors& vm(const QWidget* widget);

} // namespace velmora
