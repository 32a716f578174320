#pragma once

#include "plugins/url_launcher_service.h"
#include "tests/auth/core/auth_rig.h"
#include "tests/support/test_registry.h"
#include "velmora_auth/ui/reverse_verify_view.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/core/text/toolkit_language.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"

#include <QAbstractButton>
#include <QJsonObject>
#include <QLabel>
#include <QList>
#include <QUrl>
#include <QWidget>

#include <chrono>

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

// A reverse-SMS challenge as the platform hands it out, expiring `expiresInMs` after `now`.
inline QJsonObject reverseAnswer(const QString& requestId, const QDateTime& now, qint64 expiresInMs = 300000,
                                 const QString& op = QStringLiteral("DJEZZY"),
                                 const QString& receiver = QStringLiteral("+213770000111"))
{
    return QJsonObject{
        {"mode", "send_sms"},
        {"requestId", requestId},
        {"pollToken", "pt-" + requestId},
        {"phone", kOwnerPhone},
        {"receiver", QJsonObject{{"phone", receiver}, {"operator", op}}},
        {"code", "c-" + requestId},
        {"smsBody", "VLM 4821"},
        {"links", QJsonObject{{"android", "sms:" + receiver + "?body=VLM%204821"},
                              {"ios", "sms:" + receiver + "&body=VLM%204821"},
                              {"smsto", "SMSTO:" + receiver + ":VLM 4821"}}},
        {"expiresAt", now.addMSecs(expiresInMs).toString(Qt::ISODateWithMs)},
        {"pollIntervalSeconds", 2},
    };
}

// Test periods: one second of the poll interval lasts 10 ms, so a 2-second interval polls every
// 20 ms; the countdown ticks every 10 ms on the rig's manual clock.
inline ReverseVerifyTiming fastTiming(const Clock& clock)
{
    using namespace std::chrono_literals;
    ReverseVerifyTiming timing;
    timing.clock = &clock;
    timing.tick = 10ms;
    timing.pollSecond = 10ms;
    timing.copiedFor = 60ms;
    return timing;
}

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
