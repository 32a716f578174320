#pragma once

#include "tests/support/async_test.h"
#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"

#include <QApplication>
#include <QDialog>
#include <QWidget>
#include <QtTest>

namespace velmora::test {

// A counter-sized window in a language and a brightness, for the counter's dialogs to open over.
struct DialogRig
{
    LocaleController locale;
    VmThemeContext theme{&locale, [] { return false; }};
    QWidget window;
    bool exposed{false};

    explicit DialogRig(const QString& language = QStringLiteral("en"), VmBrightness brightness = VmBrightness::light,
                       QSize size = {1366, 768})
        : locale{language}
    {
        VmFonts::load(QStringLiteral(VELMORA_FONTS_DIR));
        theme.forceBrightness(brightness);
        window.setAutoFillBackground(true);
        window.resize(size);
        window.show();
        exposed = QTest::qWaitForWindowExposed(&window);
    }

    ~DialogRig()
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<QDialog*>(w))
                delete w;
        }
    }

    // The dialog shown over the window, once it is on screen.
    template <class D = QDialog> D* shown() const
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<D*>(w); dialog && dialog->isVisible())
                return dialog;
        }
        return nullptr;
    }
};

// The text without its direction marks.
inline QString plain(QString text)
{
    return text.remove(kLeftToRightIsolate).remove(kFirstStrongIsolate).remove(kPopDirectionalIsolate);
}

} // namespace velmora::test
