#pragma once

#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/core/text/toolkit_language.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

#include <optional>

namespace velmora::test {

// The interface language with its direction and a light or dark theme, as the application sets
// them, for the screen tests of the history, alert settings, More and account pages.
struct ThemedScreen
{
    LocaleController locale;
    ToolkitLanguage toolkit{&locale};
    VmThemeContext theme{&locale, [] { return false; }};

    explicit ThemedScreen(const QString& code = QStringLiteral("en"), VmBrightness brightness = VmBrightness::light)
        : locale{code}
    {
        theme.forceBrightness(brightness);
    }
};

// The shown control of that key, else the first one.
template <class W = QWidget> W* find(const QWidget* parent, const QString& key)
{
    const QList<W*> all = parent->findChildren<W*>(key);
    for (W* widget : all) {
        if (widget->isVisibleTo(parent))
            return widget;
    }
    return all.value(0);
}

// Whether a control of that key is on screen within `root` (screens drop their old controls later,
// hidden, so several may carry the key for a moment).
inline bool visibleIn(const QWidget* root, const QString& key)
{
    for (const QWidget* widget : root->findChildren<QWidget*>(key)) {
        if (widget->isVisibleTo(root))
            return true;
    }
    return false;
}

// How many widgets within `root` have a key that `pattern` matches whole, shown or not: the rows a
// long list has made so far.
inline int madeIn(const QWidget* root, const QString& pattern)
{
    const QRegularExpression whole(QRegularExpression::anchoredPattern(pattern));
    int made = 0;
    for (const QWidget* widget : root->findChildren<QWidget*>()) {
        if (whole.match(widget->objectName()).hasMatch())
            ++made;
    }
    return made;
}

// The text the widget named `key` shows: a label's, or a button's as the button shows it.
inline QString textIn(const QWidget* root, const QString& key)
{
    if (auto* label = root->findChild<QLabel*>(key))
        return label->text();
    if (auto* button = root->findChild<QAbstractButton*>(key))
        return WidgetStyle::shownText(button);
    return {};
}

// What a screen reader reads of a control: for a button, its text as drawn, without the "&" that
// marks a keyboard shortcut (and underlines the letter after it).
inline QString spokenText(QWidget* widget)
{
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(widget);
    return read ? read->text(QAccessible::Name) : QString();
}

// Chooses the entry at `row` of a drop-down by hand: a click opens its list, the arrow keys move
// to the entry and Enter chooses it and closes the list. The drop-down keeps the focus, as after
// any choice, unless the choice replaced it.
inline void chooseFromList(QComboBox* box, int row)
{
    const QPointer<QComboBox> chosen(box);
    QTest::mouseClick(box, Qt::LeftButton);
    QAbstractItemView* list = box->view();
    QTRY_VERIFY(list->isVisible());
    for (int at = box->currentIndex(); at != row; at += at < row ? 1 : -1)
        QTest::keyClick(list, at < row ? Qt::Key_Down : Qt::Key_Up);
    QTest::keyClick(list, Qt::Key_Return);
    QTRY_VERIFY(!chosen || !chosen->view()->isVisible());
    if (!chosen)
        return;
    // Its window is active again once the list closes: the offscreen platform, unlike a window
    // manager, leaves that to the program.
    chosen->window()->activateWindow();
    QTRY_VERIFY(!chosen || chosen->hasFocus());
}

// One notch of the wheel, turned towards the user, over `where` in `widget` (its middle by default),
// as the window system sends it where the pointer rests.
inline void turnWheel(QWidget* widget, std::optional<QPointF> where = std::nullopt)
{
    const QPointF at = where.value_or(QPointF(widget->width() / 2.0, widget->height() / 2.0));
    QWheelEvent wheel(at, widget->mapToGlobal(at), {}, QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(widget, &wheel);
}

// The open dialog named `key` (its object name), or the first open dialog of type D without a key.
template <class D = QDialog> D* openDialog(const QString& key = {})
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<D*>(widget);
        if (dialog && dialog->isVisible() && (key.isEmpty() || dialog->objectName() == key))
            return dialog;
    }
    return nullptr;
}

} // namespace velmora::test
