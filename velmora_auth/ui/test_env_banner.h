#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>

namespace velmora {

class LocaleController;

// Wraps the area in which all routes are shown and, when the server declares itself a test
// environment, puts a thin strip across its top saying that the data shown is test data. The
// content then starts `stripHeight` pixels lower and gets the rest of the height (never less than
// 0); otherwise it fills the whole banner exactly as it would without it.
//
// The probe is asked once, when the banner is built, and never again while it lives (a change of
// language only changes the strip's text). Its answer is whether the server is a test environment;
// any failure of the probe leaves the strip hidden and is not reported. The probe must not be a
// coroutine lambda with captures: make it a plain lambda that calls a named coroutine taking its
// arguments by value, for example
//     [api] { return isTestEnvironment(api); }
// where `QCoro::Task<bool> isTestEnvironment(AuthV2Api* api)` awaits the sign-in methods and
// returns their isTest flag.
class TestEnvBanner : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(TestEnvBanner)

public:
    using Probe = std::function<QCoro::Task<bool>()>;

    // The strip's colours where the root view places it: opaque dark orange, white text.
    static constexpr QRgb rootBackground = 0xFF8A5300;
    static constexpr QRgb rootForeground = 0xFFFFFFFF;
    // The strip's height below the window's top safe-area inset (none on the desktop).
    static constexpr int stripHeight = 24;
    // Test key of the strip.
    static constexpr const char* stripKey = "test-env-banner";

    // Takes ownership of `content` (which may be null). `locale` chooses the language of the text
    // and may be null (Arabic then); it must outlive the banner or be destroyed first.
    TestEnvBanner(Probe probe, QColor background, QColor foreground, QWidget* content,
                  LocaleController* locale = nullptr, QWidget* parent = nullptr);
    ~TestEnvBanner() override;

    QWidget* content() const { return m_content; }
    // Takes ownership of `content` in place of none: content built as a child of the banner is not
    // moved, so the style does not polish it once more.
    void setContent(QWidget* content);
    // Whether the strip is shown: the probe answered that the server is a test environment.
    bool isStripShown() const { return m_shown; }
    // The strip's text in the current language.
    QString stripText() const;
    // The strip itself (test key stripKey), hidden until the server is known to be a test one.
    QWidget* strip() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class Strip;

    QCoro::Task<> ask(Probe probe);
    void showStrip();
    void rebuild();
    void placeChildren();

    QPointer<LocaleController> m_locale;
    Strip* m_strip{nullptr};
    QPointer<QWidget> m_content;
    bool m_shown{false};
};

} // namespace velmora
