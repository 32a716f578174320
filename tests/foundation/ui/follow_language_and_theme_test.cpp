#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/follow_language_and_theme.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"

#include <QPointer>
#include <QWidget>
#include <QtTest>

#include <memory>

using namespace velmora;

namespace {

// A screen that counts its rebuilds and its restylings.
class Counting : public QWidget
{
public:
    explicit Counting(const LocaleController* locale, bool apart)
    {
        if (apart)
            followLanguageAndTheme(this, locale, &Counting::rebuild, &Counting::restyle);
        else
            followLanguageAndTheme(this, locale, &Counting::rebuild);
    }

    int rebuilt{0};
    int restyled{0};

private:
    void rebuild() { ++rebuilt; }
    void restyle() { ++restyled; }
};

} // namespace

class FollowLanguageAndThemeTest : public QObject
{
    Q_OBJECT

private slots:
    // A change of language runs the language's reaction, a change of theme the theme's; one
    // reaction given serves both.
    void eachChangeRunsItsReaction()
    {
        LocaleController locale{QStringLiteral("fr")};
        VmThemeContext theme{&locale, [] { return false; }};
        Counting apart{&locale, true};
        Counting together{&locale, false};

        locale.set(QStringLiteral("en"));
        QCOMPARE(apart.rebuilt, 1);
        QCOMPARE(together.rebuilt, 1);

        theme.forceBrightness(VmBrightness::dark);
        QCOMPARE(apart.rebuilt, 1);
        QCOMPARE(apart.restyled, 1);
        QCOMPARE(together.rebuilt, 2);

        theme.forceBrightness(VmBrightness::light);
        QCOMPARE(apart.restyled, 2);
        QCOMPARE(together.rebuilt, 3);
    }

    // Without a language to follow (a part built without one) the theme is still followed.
    void noLanguageFollowsTheThemeAlone()
    {
        LocaleController locale{QStringLiteral("fr")};
        VmThemeContext theme{&locale, [] { return false; }};
        Counting screen{nullptr, true};
        locale.set(QStringLiteral("en"));
        theme.forceBrightness(VmBrightness::dark);
        QCOMPARE(screen.rebuilt, 0);
        QCOMPARE(screen.restyled, 1);
    }

    // A screen that is gone is never called: a change after its end would touch freed memory.
    void nothingRunsAfterTheScreenIsGone()
    {
        LocaleController locale{QStringLiteral("fr")};
        VmThemeContext theme{&locale, [] { return false; }};
        int calls = 0;
        auto screen = std::make_unique<QWidget>();
        followLanguageAndTheme(screen.get(), &locale, [&calls] { ++calls; });
        locale.set(QStringLiteral("en"));
        QCOMPARE(calls, 1);
        screen.reset();
        locale.set(QStringLiteral("ar"));
        theme.forceBrightness(VmBrightness::dark);
        QCOMPARE(calls, 1);
    }
};

QTEST_MAIN(FollowLanguageAndThemeTest)
#include "follow_language_and_theme_test.moc"
