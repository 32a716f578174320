#pragma once

#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/theme/vm_theme.h"

#include <QAbstractButton>
#include <QDir>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QToolButton>
#include <QWidget>
#include <QtTest>

namespace velmora::test {

namespace screen_checks {

inline QString describe(const QWidget* widget, const QString& text)
{
    const QString key =
        widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className()) : widget->objectName();
    return key + QStringLiteral(": \"") + text + QLatin1Char('"');
}

// The widgets of `root` a user sees, with the text each shows.
inline QList<std::pair<const QWidget*, QString>> shownTexts(const QWidget* root)
{
    QList<std::pair<const QWidget*, QString>> shown;
    for (const QWidget* widget : root->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(root) || widget->width() <= 0 || widget->height() <= 0)
            continue;
        QString text;
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            text = label->text();
        else if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            text = button->text();
        else if (const auto* field = qobject_cast<const QLineEdit*>(widget))
            text = field->text().isEmpty() ? field->placeholderText() : field->text();
        else if (widget->property("elided").isValid())
            text = widget->accessibleName(); // paints its own text and says whether it fits
        if (!text.trimmed().isEmpty())
            shown.append({widget, text});
    }
    return shown;
}

// Whether `text` in `widget` needs more room than the widget gives it.
inline bool isCut(const QWidget* widget, const QString& text)
{
    const QFontMetrics metrics(widget->font());
    // A widget that shortens its own text to its room says so in its "elided" property.
    if (const QVariant elided = widget->property("elided"); elided.isValid())
        return elided.toBool();
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        if (label->wordWrap())
            return label->heightForWidth(label->width()) > label->height() + 1;
        return label->minimumSizeHint().width() > label->width() + 1 ||
               label->minimumSizeHint().height() > label->height() + 1;
    }
    if (const auto* field = qobject_cast<const QLineEdit*>(widget)) {
        QStyleOptionFrame option;
        option.initFrom(field);
        option.rect = field->rect();
        option.lineWidth =
            field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field) : 0;
        option.midLineWidth = 0;
        option.state |= QStyle::State_Sunken;
        QRect room = field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field);
        const QMargins margins = field->textMargins();
        room = room.marginsRemoved(margins);
        // The actions inside the field (an icon at its start) take their share.
        int actions = 0;
        for (const QWidget* child : field->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (child->isVisibleTo(field) && child->geometry().intersects(room))
                actions += child->width();
        }
        return metrics.horizontalAdvance(text) + actions + 4 > room.width() || metrics.height() > room.height();
    }
    if (const auto* button = qobject_cast<const QPushButton*>(widget)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.rect = button->rect();
        option.text = text;
        option.icon = button->icon();
        option.iconSize = button->iconSize();
        const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
        QString shown = text;
        shown.remove(QLatin1Char('&'));
        return metrics.horizontalAdvance(shown) + icon > room.width() || metrics.height() > room.height() + 2;
    }
    if (const auto* tool = qobject_cast<const QToolButton*>(widget)) {
        if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
            return false;
        return tool->sizeHint().width() > tool->width() + 1;
    }
    // A button that paints itself says what it needs in its minimum size.
    return widget->minimumSizeHint().width() > widget->width() + 1;
}

// The colour drawn most in `area` of `image`, and the one of all that stands out most from it.
inline std::pair<QColor, QColor> groundAndInk(const QImage& image, const QRect& area)
{
    QHash<QRgb, int> counts;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[image.pixel(x, y) | 0xFF000000u];
    }
    QRgb ground = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            ground = it.key();
        }
    }
    QRgb ink = ground;
    double best = 1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const double ratio = VmColors::contrastRatio(QColor(ground), QColor(it.key()));
        if (ratio > best) {
            best = ratio;
            ink = it.key();
        }
    }
    return {QColor(ground), QColor(ink)};
}

} // namespace screen_checks

// Each shown label, button or field under `root` whose text does not fit the room it has (cut,
// clipped or not wrapped enough), as "key: text". Widgets whose object name is in `skipped` are
// left out.
inline QStringList cutTexts(const QWidget* root, const QStringList& skipped = {})
{
    QStringList cut;
    for (const auto& [widget, text] : screen_checks::shownTexts(root)) {
        if (!skipped.contains(widget->objectName()) && screen_checks::isCut(widget, text))
            cut.append(screen_checks::describe(widget, text));
    }
    return cut;
}

// Each shown, usable text under `root` that reads below `minimum` against what is drawn behind
// it, from the rendered screen: the colour covering most of the widget is its background, the
// one standing out most from it is its text.
inline QStringList faintTexts(QWidget* root, double minimum = 4.5, const QStringList& skipped = {})
{
    const QImage image = root->grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    QStringList faint;
    for (const auto& [widget, text] : screen_checks::shownTexts(root)) {
        if (!widget->isEnabled() || skipped.contains(widget->objectName()))
            continue;
        // The band where the text lies: a border, or the corners of a rounded box, show what is
        // behind the widget, not behind its text.
        const int inset = widget->height() / 4;
        const QRect inner = widget->rect().adjusted(inset, inset, -inset, -inset);
        // A text scrolled out of its view is not drawn at all.
        if (!widget->visibleRegion().boundingRect().contains(inner))
            continue;
        const QRect area(widget->mapTo(root, inner.topLeft()) * ratio, inner.size() * ratio);
        const auto [ground, ink] = screen_checks::groundAndInk(image, area);
        const double contrast = VmColors::contrastRatio(ground, ink);
        if (contrast < minimum) {
            faint.append(screen_checks::describe(widget, text) +
                         QStringLiteral(" %1 on %2 (%3:1)").arg(ink.name(), ground.name()).arg(contrast, 0, 'f', 2));
        }
    }
    return faint;
}

// Saves what a screen test rendered as $VELMORA_SCREENS_DIR/<name>.png, so anyone can look at
// the screens without running the program. Does nothing when the variable is not set; false when
// the file could not be written.
inline bool saveScreen(const QImage& image, const QString& name)
{
    const QString dir = qEnvironmentVariable("VELMORA_SCREENS_DIR");
    if (dir.isEmpty())
        return true;
    QDir().mkpath(dir);
    return image.save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

// Lets the layouts under `root` settle: rows whose height follows their width (wrapped texts, flow
// rows) settle over a few turns of the event loop, one level of nesting a turn, and an answer
// arriving meanwhile changes a text whose layout is still to run. Settled is a turn that changed
// neither where a shown widget lies nor the size it asks for; a picture or a position taken
// before shows cards cut short or still to move.
inline void settleLayouts(QWidget* root)
{
    const auto snapshot = [root] {
        QList<std::pair<QRect, QSize>> shown;
        for (const QWidget* widget : root->findChildren<QWidget*>()) {
            if (widget->isVisibleTo(root))
                shown.append({QRect(widget->mapTo(root, QPoint()), widget->size()), widget->sizeHint()});
        }
        return shown;
    };
    auto before = snapshot();
    for (int turn = 0; turn < 100; ++turn) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
        auto after = snapshot();
        if (turn >= 1 && after == before)
            return;
        before = std::move(after);
    }
}

// Saves the screen after checking that its user can read it whole: at whatever size the test shows
// it, no text of it may be cut. False, with each cut text as a warning, when one is.
inline bool saveScreen(QWidget* widget, const QString& name, const QStringList& skipped = {})
{
    settleLayouts(widget);
    // Drawn first: a widget that fits its text as it paints tells then whether it did.
    const QImage image = widget->grab().toImage();
    const QStringList cut = cutTexts(widget, skipped);
    for (const QString& fault : cut)
        qWarning().noquote() << name << "cut:" << fault;
    return saveScreen(image, name) && cut.isEmpty();
}

// The rows of a screen test: Arabic and one Latin language, each light and dark. Columns "code"
// (QString) and "brightness" (VmBrightness); rows "ar-light", "ar-dark", "fr-light", "fr-dark".
inline void addScreenRows()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<VmBrightness>("brightness");
    for (const char* code : {"ar", "fr"}) {
        QTest::addRow("%s-light", code) << QString::fromLatin1(code) << VmBrightness::light;
        QTest::addRow("%s-dark", code) << QString::fromLatin1(code) << VmBrightness::dark;
    }
}

} // namespace velmora::test
