#pragma once

#include "plugins/url_launcher_service.h"
#include "tests/auth/verify/reverse_rig.h"
#include "tests/support/test_registry.h"
#include "velmora_auth/ui/reverse_verify_view.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/core/text/toolkit_language.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"

#include <QAbstractButton>
#include <QLabel>
#include <QList>
#include <QUrl>
#include <QWidget>

namespace velmora::test {

// The URL launcher plug-in, recording what it was asked to open.
class FakeUrlLauncher final : public UrlLauncherService
{
public:
    QList<QUrl> launched;

    bool launch(const QUrl& url) override
    {
        launched.append(url);
        return true;
    }
};

// The interface language with its direction and a light or dark theme, as the application sets them.
struct Themed
{
    LocaleController locale;
    ToolkitLanguage toolkit{&locale};
    VmThemeContext theme{&locale, [] { return false; }};

    explicit Themed(const QString& code = QStringLiteral("en"), VmBrightness brightness = VmBrightness::light)
        : locale{code}
    {
        theme.forceBrightness(brightness);
    }
};

template <class W> W* child(const QWidget* parent, const char* key)
{
    return parent->findChild<W*>(QString::fromLatin1(key));
}

// Whether the control is on screen: itself and every parent up to `root` visible.
inline bool shown(const QWidget* widget, const QWidget* root)
{
    return widget && widget->isVisibleTo(root);
}

inline QString textOf(const QWidget* parent, const char* key)
{
    if (auto* label = child<QLabel>(parent, key))
        return label->text();
    if (auto* button = child<QAbstractButton>(parent, key))
        return button->text();
    return {};
}

} // namespace velmora::test
