#pragma once

#include "tests/support/async_test.h"
#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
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

// The text as it reads: without its direction marks, and the no-break space that keeps an amount
// with its unit read as a space.
inline QString plain(QString text)
{
    return withoutMarks(text).replace(QChar(QChar::Nbsp), QLatin1Char(' '));
}

// Finding and using the controls of a dialog by their keys.
template <class W = QWidget> W* child(QWidget* dialog, const char* key)
{
    return dialog ? dialog->findChild<W*>(QString::fromLatin1(key)) : nullptr;
}

inline bool visible(QWidget* dialog, const char* key)
{
    QWidget* widget = child(dialog, key);
    return widget && widget->isVisibleTo(dialog);
}

inline void click(QWidget* dialog, const char* key)
{
    auto* button = child<QPushButton>(dialog, key);
    QVERIFY2(button && button->isVisibleTo(dialog), key);
    QTest::mouseClick(button, Qt::LeftButton);
}

inline void type(QWidget* dialog, const char* key, const QString& text)
{
    auto* field = child<QLineEdit>(dialog, key);
    QVERIFY2(field, key);
    field->clear();
    QTest::keyClicks(field, text);
}

inline QString shownText(QWidget* dialog, const char* key)
{
    auto* label = child<QLabel>(dialog, key);
    return label && label->isVisibleTo(dialog) ? plain(label->text()) : QString();
}

} // namespace velmora::test
