#include "tests/support/drain_events.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

using velmora::LocaleController;
using velmora::VmBrightness;
using velmora::VmColors;
using velmora::VmThemeContext;

namespace {

// The system's setting as the tests want it, with a count of how often it was asked.
struct FakeSystem
{
    bool dark = false;
    int asked = 0;

    VmThemeContext::DarkProbe probe()
    {
        return [this] {
            ++asked;
            return dark;
        };
    }
};

// What a system theme change looks like to the application: every window hears of it.
void systemThemeChanged(const QList<QWidget*>& windows)
{
    for (QWidget* window : windows) {
        QEvent event{QEvent::ThemeChange};
        QCoreApplication::sendEvent(window, &event);
    }
}

} // namespace

class ThemeContextTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { velmora::VmFonts::load(QStringLiteral(VELMORA_FONTS_DIR)); }

    void withoutContextViewsGetLightTokens()
    {
        QVERIFY(!VmThemeContext::active());
        QWidget orphan;
        QCOMPARE(velmora::vm(&orphan), VmColors::light());
        QCOMPARE(velmora::vm(nullptr), VmColors::light());
    }

    void appliesTheThemeToTheWholeApplication()
    {
        LocaleController locale{QStringLiteral("fr")};
        FakeSystem system;
        system.dark = true;
        VmThemeContext context{&locale, system.probe()};
        QCOMPARE(VmThemeContext::active(), &context);
        QCOMPARE(context.brightness(), VmBrightness::dark);

        QWidget widget;
        QCOMPARE(velmora::vm(&widget), VmColors::dark());
        QCOMPARE(QApplication::palette().color(QPalette::Window), VmColors::dark().surface);
        QCOMPARE(widget.palette().color(QPalette::WindowText), VmColors::dark().text);
        QCOMPARE(qApp->styleSheet(), context.theme().styleSheet());
        QCOMPARE(QApplication::font().families().value(0), QStringLiteral("Poppins"));
        QCOMPARE(QApplication::font().pixelSize(), 14);
    }

    // The system changes from dark to light and back: the application follows, once per change
    // however many windows hear of it.
    void followsTheSystemSetting()
    {
        LocaleController locale;
        FakeSystem system;
        system.dark = true;
        VmThemeContext context{&locale, system.probe()};
        QSignalSpy changed{&context, &VmThemeContext::changed};
        QWidget first;
        QWidget second;

        system.dark = false;
        systemThemeChanged({&first, &second});
        QTRY_COMPARE(context.brightness(), VmBrightness::light);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(QApplication::palette().color(QPalette::Window), VmColors::light().surface);
        QCOMPARE(velmora::vm(&first), VmColors::light());

        // A platform palette change (without a theme event) is heard too.
        system.dark = true;
        QEvent paletteChange{QEvent::ApplicationPaletteChange};
        QCoreApplication::sendEvent(qApp, &paletteChange);
        QTRY_COMPARE(context.brightness(), VmBrightness::dark);
        QCOMPARE(changed.count(), 2);

        // A theme event that changes nothing re-applies nothing.
        systemThemeChanged({&first});
        // Checks that nothing is re-applied, once what the event set off has run.
        velmora::test::drainPostedEvents();
        QCOMPARE(changed.count(), 2);
    }

    // Applying our palette, and looking under it at the platform's, is no system change: the
    // context does not keep asking.
    void applyingSettles()
    {
        LocaleController locale;
        int asked = 0;
        VmThemeContext context{&locale, [&asked] {
                                   ++asked;
                                   return VmThemeContext::systemPrefersDark();
                               }};
        QWidget window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        systemThemeChanged({&window});
        QTRY_VERIFY(asked >= 2);
        // Checks that the asking stops: once what the change set off has run, nothing more is asked
        // while the event loop turns again.
        velmora::test::drainPostedEvents();
        const int settled = asked;
        velmora::test::drainPostedEvents();
        QCOMPARE(asked, settled);
    }

    void forcedBrightnessIgnoresTheSystem()
    {
        LocaleController locale;
        FakeSystem system;
        VmThemeContext context{&locale, system.probe()};
        QWidget window;
        QCOMPARE(context.brightness(), VmBrightness::light);

        context.forceBrightness(VmBrightness::dark);
        QCOMPARE(context.brightness(), VmBrightness::dark);
        QCOMPARE(velmora::vm(&window), VmColors::dark());

        systemThemeChanged({&window});
        // Checks that the forced brightness holds through the system's change, once it has run.
        velmora::test::drainPostedEvents();
        QCOMPARE(context.brightness(), VmBrightness::dark);

        context.forceBrightness(std::nullopt);
        QCOMPARE(context.brightness(), VmBrightness::light);
    }

    // A change of script brings the other type scale; a language of the same script changes nothing.
    void followsTheLanguage()
    {
        LocaleController locale{QStringLiteral("ar")};
        FakeSystem system;
        VmThemeContext context{&locale, system.probe()};
        QSignalSpy changed{&context, &VmThemeContext::changed};
        QCOMPARE(QApplication::font().families().value(0), QStringLiteral("Cairo"));
        QCOMPARE(QApplication::font().pixelSize(), 16);

        locale.set(QStringLiteral("fr"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(context.theme().script(), velmora::VmScript::latin);
        QCOMPARE(QApplication::font().families().value(0), QStringLiteral("Poppins"));
        QCOMPARE(QApplication::font().pixelSize(), 14);

        locale.set(QStringLiteral("en"));
        QCOMPARE(changed.count(), 1);
    }

    // The system's own palette decides where the system keeps no setting: offscreen it is light.
    // Looking under our palette leaves ours in place.
    void systemProbeReadsThePlatformPalette()
    {
        LocaleController locale;
        VmThemeContext context{&locale};
        context.forceBrightness(VmBrightness::dark);
        QVERIFY(!VmThemeContext::systemPrefersDark());
        QCOMPARE(QApplication::palette().color(QPalette::Window), VmColors::dark().surface);
        context.forceBrightness(std::nullopt);
        QCOMPARE(context.brightness(), VmBrightness::light);
    }

    void destroyingRestoresQtsLook()
    {
        const QColor systemWindow = QApplication::palette().color(QPalette::Window);
        {
            LocaleController locale;
            FakeSystem system;
            system.dark = true;
            VmThemeContext context{&locale, system.probe()};
            QVERIFY(!qApp->styleSheet().isEmpty());
        }
        QVERIFY(!VmThemeContext::active());
        QVERIFY(qApp->styleSheet().isEmpty());
        QCOMPARE(QApplication::palette().color(QPalette::Window), systemWindow);
        QCOMPARE(velmora::vm(nullptr), VmColors::light());
    }
};

QTEST_MAIN(ThemeContextTest)
#include "theme_context_test.moc"
