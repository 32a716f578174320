#include "tests/support/screens.h"

namespace velmora::test {

namespace screen_checks {

// A widget's test key, or its class when it has none.
QString keyOf(const QWidget* widget)
{
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                          : widget->objectName();
}

QString describe(const QWidget* widget, const QString& text)
{
    return keyOf(widget) + QStringLiteral(": \"") + text + QLatin1Char('"');
}

QList<std::pair<const QWidget*, QString>> shownTexts(const QWidget* root)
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

bool isCut(const QWidget* widget, const QString& text)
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

// How a label lays out its text: the box its lines take in the label, where they sit, and how much
// of its width the shortest of them leaves free.
struct LabelLines
{
    QRect box;
    // Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter or Qt::AlignJustify: where the lines sit.
    Qt::Alignment side;
    int narrowest = 0;
};

// The room of a label's text: its contents less its margin.
QRect labelRoom(const QLabel* label)
{
    const int margin = label->margin();
    return label->contentsRect().adjusted(margin, margin, -margin, -margin);
}

bool isRichText(const QLabel* label)
{
    switch (label->textFormat()) {
    case Qt::RichText:
    case Qt::MarkdownText:
        return true;
    case Qt::AutoText:
        return Qt::mightBeRichText(label->text());
    case Qt::PlainText:
        break;
    }
    return false;
}

// The label's lines as it draws them: its text in its font, wrapped at the width of its room when
// it wraps. A label aligns its text by the direction of the text itself, not by its own: a number
// or a Latin name aligned to the start lands on the left in an Arabic screen.
LabelLines labelLines(const QLabel* label)
{
    const QRect room = labelRoom(label);
    QTextDocument document;
    document.setDefaultFont(label->font());
    document.setDocumentMargin(0);
    if (label->textFormat() == Qt::MarkdownText)
        document.setMarkdown(label->text());
    else if (isRichText(label))
        document.setHtml(label->text());
    else
        document.setPlainText(label->text());
    if (label->wordWrap())
        document.setTextWidth(room.width());
    // Laid out on demand: asking its size lays out every line.
    const int height = int(std::ceil(document.size().height()));
    int widest = 0;
    int narrowest = INT_MAX;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const int width = int(std::ceil(layout->lineAt(i).naturalTextWidth()));
            if (width <= 0)
                continue;
            widest = std::max(widest, width);
            narrowest = std::min(narrowest, width);
        }
    }
    const Qt::LayoutDirection direction = document.toPlainText().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    const Qt::Alignment alignment = QStyle::visualAlignment(direction, label->alignment());
    const QSize size(widest, height);
    return {QStyle::alignedRect(Qt::LeftToRight, alignment, size, room),
            alignment & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute, narrowest == INT_MAX ? 0 : narrowest};
}

// Where `widget` draws `text`, in its own coordinates: a label its lines, a check box or radio
// button its mark and the words beside it, any other control its whole face.
QRect textArea(const QWidget* widget, const QString& text)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return labelLines(label).box.intersected(widget->rect());
    const bool check = qobject_cast<const QCheckBox*>(widget);
    if (check || qobject_cast<const QRadioButton*>(widget)) {
        QStyleOptionButton option;
        option.initFrom(widget);
        option.text = text;
        const QStyle* style = widget->style();
        const QRect contents = style->subElementRect(
            check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &option, widget);
        const QRect mark = style->subElementRect(check ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator,
                                                 &option, widget);
        QString shown = text;
        shown.remove(QLatin1Char('&'));
        const QRect words(contents.topLeft(),
                          QSize(QFontMetrics(widget->font()).horizontalAdvance(shown), contents.height()));
        return (QStyle::visualRect(widget->layoutDirection(), contents, words) | mark).intersected(widget->rect());
    }
    return widget->rect();
}

// The ancestor of `widget` (up to `root`, within its window) that hides part of `area` (in the
// widget's coordinates), or none. A scroll area's view hides nothing in a direction it scrolls:
// the user scrolls to it.
const QWidget* clippingAncestor(const QWidget* widget, const QRect& area, const QWidget* root)
{
    constexpr int kTolerance = 2;
    QRect shown = area;
    const QWidget* child = widget;
    while (child != root && !child->isWindow() && child->parentWidget()) {
        const QWidget* parent = child->parentWidget();
        shown.translate(child->pos());
        const QRect room = parent->rect();
        const auto* scroll = qobject_cast<const QAbstractScrollArea*>(parent->parentWidget());
        if (scroll && scroll->viewport() == parent) {
            // Scrolled into sight, as far as it fits.
            if (scroll->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff) {
                shown.moveLeft(
                    std::clamp(shown.left(), room.left(), std::max(room.left(), room.right() - shown.width() + 1)));
                shown.setRight(std::min(shown.right(), room.right()));
            }
            if (scroll->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff) {
                shown.moveTop(
                    std::clamp(shown.top(), room.top(), std::max(room.top(), room.bottom() - shown.height() + 1)));
                shown.setBottom(std::min(shown.bottom(), room.bottom()));
            }
        }
        const QRect kept = shown.intersected(room);
        if (kept.width() + kTolerance < shown.width() || kept.height() + kTolerance < shown.height())
            return parent;
        shown = kept;
        child = parent;
    }
    return nullptr;
}

// The layouts under `layout` down to the one that holds `widget` itself, outermost first; empty
// when none does.
QList<QLayout*> holdersOf(const QWidget* widget, QLayout* layout)
{
    if (!layout)
        return {};
    if (layout->indexOf(widget) >= 0)
        return {layout};
    for (int i = 0; i < layout->count(); ++i) {
        if (QList<QLayout*> found = holdersOf(widget, layout->itemAt(i)->layout()); !found.isEmpty())
            return QList<QLayout*>{layout} + found;
    }
    return {};
}

bool showsSomething(QLayoutItem* item)
{
    return item && !item->isEmpty() && !item->spacerItem();
}

// Whether the item at `index` of `layout` is the only thing shown on its line there: in a column it
// is, on a row of a grid or a form no other item shows beside it, in a row none shows at all.
bool aloneIn(QLayout* layout, int index)
{
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(index, &row, &column, &rows, &columns);
        for (int i = 0; i < grid->count(); ++i) {
            int otherRow = 0, otherColumn = 0, otherRows = 0, otherColumns = 0;
            grid->getItemPosition(i, &otherRow, &otherColumn, &otherRows, &otherColumns);
            if (i != index && showsSomething(grid->itemAt(i)) && otherRow < row + rows && row < otherRow + otherRows)
                return false;
        }
        return true;
    }
    if (auto* form = qobject_cast<QFormLayout*>(layout)) {
        int row = 0;
        QFormLayout::ItemRole role = QFormLayout::SpanningRole;
        form->getItemPosition(index, &row, &role);
        return role == QFormLayout::SpanningRole ||
               !showsSomething(
                   form->itemAt(row, role == QFormLayout::LabelRole ? QFormLayout::FieldRole : QFormLayout::LabelRole));
    }
    if (auto* box = qobject_cast<QBoxLayout*>(layout)) {
        if (box->direction() == QBoxLayout::TopToBottom || box->direction() == QBoxLayout::BottomToTop)
            return true;
        for (int i = 0; i < box->count(); ++i) {
            if (i != index && showsSomething(box->itemAt(i)))
                return false;
        }
        return true;
    }
    return false;
}

// Whether `widget` is the only thing shown on its line within its parent: alone where its layout
// holds it, and where each layout around that one, in the same parent, holds it (a column of
// amounts beside a column of days shares its lines with them).
bool aloneOnItsLine(const QWidget* widget)
{
    const QList<QLayout*> holders =
        widget->parentWidget() ? holdersOf(widget, widget->parentWidget()->layout()) : QList<QLayout*>{};
    if (holders.isEmpty())
        return false;
    if (!aloneIn(holders.last(), holders.last()->indexOf(widget)))
        return false;
    for (qsizetype i = holders.size() - 2; i >= 0; --i) {
        if (!aloneIn(holders[i], holders[i]->indexOf(holders[i + 1])))
            return false;
    }
    return true;
}

// Whether the side of `label`'s text follows the direction: given the other direction, it moves to
// the other side, as a text kept at the end of its line in each direction does. The label's
// direction is given back as it was.
bool sideFollowsDirection(QLabel* label)
{
    const Qt::Alignment before = label->alignment();
    const bool own = label->testAttribute(Qt::WA_SetLayoutDirection);
    const Qt::LayoutDirection direction = label->layoutDirection();
    label->setLayoutDirection(direction == Qt::RightToLeft ? Qt::LeftToRight : Qt::RightToLeft);
    const bool followed = label->alignment() != before;
    if (own)
        label->setLayoutDirection(direction);
    else
        label->unsetLayoutDirection();
    return followed;
}

std::pair<QColor, QColor> groundAndInk(const QImage& image, const QRect& area)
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

// What a widget paints as text, read from its painting: each run where it lies, and the runs read
// as one text.
struct Painted
{
    QList<DrawnText> runs;
    QString text;
    QRectF box; // the union of the runs' boxes, in the widget's coordinates
};

Painted paintedBy(const QWidget* widget)
{
    Painted painted;
    for (const DrawnText& run : drawnTexts(const_cast<QWidget*>(widget))) {
        if (run.box.width() < 0.5)
            continue;
        painted.runs.append(run);
        painted.box |= run.box;
    }
    painted.text = readText(painted.runs, widget->layoutDirection() == Qt::RightToLeft);
    return painted;
}

// The widget a user takes `widget` for: a view for its viewport.
const QWidget* owner(const QWidget* widget)
{
    const auto* view = qobject_cast<const QAbstractScrollArea*>(widget->parentWidget());
    return view && view->viewport() == widget ? view : widget;
}

// Whether the widgets under `root` are read from their painting: every shown widget that paints
// text, with labels, buttons, drop-downs, tab bars and the visible rows of views among them.
QList<const QWidget*> shownWidgets(const QWidget* root)
{
    QList<const QWidget*> shown;
    for (const QWidget* widget : root->findChildren<QWidget*>()) {
        if (widget->isVisibleTo(root) && widget->width() > 0 && widget->height() > 0)
            shown.append(widget);
    }
    return shown;
}

// The source text a widget was given, when it has one: a label's, a button's, a field's.
QString givenText(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return isRichText(label) ? QTextDocumentFragment::fromHtml(label->text()).toPlainText() : label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (const auto* field = qobject_cast<const QLineEdit*>(widget))
        return field->text().isEmpty() ? field->placeholderText() : field->text();
    if (const auto* box = qobject_cast<const QComboBox*>(widget))
        return box->currentText();
    // A widget that paints its own text names it for screen readers.
    return widget->accessibleName();
}

// How `painted` is cut, if it is: a text shortened with an ellipsis (by a view, a style or the code
// that set it: an ellipsis that ends a text stands for what was left out), or a run drawn past the
// room the painter gave it or past the widget's own edge.
QString cutIn(const QWidget* widget, const Painted& painted)
{
    constexpr qreal kTolerance = 1;
    const QChar ellipsis(0x2026);
    // What was shortened to fit its room ends where the room does: a text of its own that ends with
    // an ellipsis ("Loading…") leaves the rest of its room free.
    constexpr qreal kShortenedRoom = 40;
    const QString given = givenText(widget);
    const auto* label = qobject_cast<const QLabel*>(widget);
    const QRectF room = label ? QRectF(labelRoom(label)) : QRectF(widget->rect());
    const bool endsShort =
        painted.text.trimmed().endsWith(ellipsis) && room.width() - painted.box.width() < kShortenedRoom;
    // A widget that shortens its own text to its room says itself whether it did ("elided").
    const bool saysItself = widget->property("elided").isValid();
    if (!saysItself && (painted.text.count(ellipsis) > given.count(ellipsis) || endsShort))
        return QStringLiteral(" shortened to \"%1\"").arg(painted.text);
    // A field scrolls its text to the cursor, a view its rows: what lies past their edge is there to
    // scroll to, not lost. Within its own clip, a row is cut.
    if (qobject_cast<const QLineEdit*>(widget))
        return {};
    const bool scrolls = owner(widget) != widget;
    const QRectF face = QRectF(widget->rect()).adjusted(-kTolerance, -kTolerance, kTolerance, kTolerance);
    for (const DrawnText& run : painted.runs) {
        const bool clipped = !run.clip.isNull() &&
                             !run.clip.adjusted(-kTolerance, -kTolerance, kTolerance, kTolerance).contains(run.box);
        if (clipped || (!scrolls && !face.contains(run.box)))
            return QStringLiteral(" cut at \"%1\"").arg(run.text);
    }
    return {};
}

} // namespace screen_checks

QStringList cutTexts(const QWidget* root, const QStringList& skipped)
{
    QStringList cut;
    for (const QWidget* widget : screen_checks::shownWidgets(root)) {
        const QWidget* shown = screen_checks::owner(widget);
        if (skipped.contains(widget->objectName()) || skipped.contains(shown->objectName()))
            continue;
        // Painted first: a widget that fits its text as it paints tells then whether it did.
        const screen_checks::Painted painted = screen_checks::paintedBy(widget);
        const QString given = screen_checks::givenText(widget);
        const QString text = painted.text.isEmpty() ? given : painted.text;
        if (text.trimmed().isEmpty() && !widget->property("elided").isValid())
            continue;
        const QString said = screen_checks::describe(shown, text);
        if (const QString how = screen_checks::cutIn(widget, painted); !how.isEmpty()) {
            cut.append(said + how);
            continue;
        }
        const bool known = !given.trimmed().isEmpty() || widget->property("elided").isValid();
        if (known &&
            screen_checks::isCut(widget, widget->property("elided").isValid() ? widget->accessibleName() : given)) {
            cut.append(said);
            continue;
        }
        // A view's rows scroll within it; the view itself is checked as a widget of its parent.
        if (shown != widget)
            continue;
        const QRect area = painted.runs.isEmpty() ? screen_checks::textArea(widget, given)
                                                  : painted.box.toAlignedRect().intersected(widget->rect());
        if (const QWidget* clipping = screen_checks::clippingAncestor(widget, area, root))
            cut.append(said + QStringLiteral(" hidden in part by ") + screen_checks::keyOf(clipping));
    }
    return cut;
}

namespace screen_checks {

// The side of `room` that `painted` keeps to, read from where its lines are drawn: Qt::AlignLeft,
// Qt::AlignRight, or none when centred or when its narrowest line leaves too little room to show a
// side.
Qt::Alignment drawnSide(const Painted& painted, const QRectF& room)
{
    // Less free room than this shows no side.
    constexpr qreal kFreeRoom = 12;
    constexpr qreal kCentred = 3;
    if (painted.runs.isEmpty())
        return {};
    // The lines: the runs on one baseline.
    QList<std::pair<qreal, QRectF>> lines;
    for (const DrawnText& run : painted.runs) {
        auto line = std::find_if(lines.begin(), lines.end(),
                                 [&run](const auto& other) { return std::abs(other.first - run.baseline) < 2; });
        if (line == lines.end())
            lines.append({run.baseline, run.box});
        else
            line->second |= run.box;
    }
    qreal narrowest = room.width();
    for (const auto& [baseline, line] : lines)
        narrowest = std::min(narrowest, line.width());
    if (room.width() - narrowest < kFreeRoom)
        return {};
    const qreal left = painted.box.left() - room.left();
    const qreal right = room.right() - painted.box.right();
    if (std::abs(left - right) <= kCentred)
        return {};
    return left < right ? Qt::AlignLeft : Qt::AlignRight;
}

QString endSide(bool rtl)
{
    return rtl ? QStringLiteral(" on the left in a right-to-left screen")
               : QStringLiteral(" on the right in a left-to-right screen");
}

} // namespace screen_checks

QStringList misplacedTexts(QWidget* root, const QStringList& skipped)
{
    QStringList misplaced;
    for (const QWidget* widget : screen_checks::shownWidgets(root)) {
        if (skipped.contains(widget->objectName()))
            continue;
        auto* label = qobject_cast<QLabel*>(const_cast<QWidget*>(widget));
        const auto* button = qobject_cast<const QPushButton*>(widget);
        if (label && !screen_checks::aloneOnItsLine(label))
            continue;
        if (!label && !button)
            continue;
        QRectF room;
        if (label) {
            room = screen_checks::labelRoom(label);
        } else {
            QStyleOptionButton option;
            option.initFrom(button);
            option.rect = button->rect();
            option.text = button->text();
            room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            // An icon beside the text takes part of its room.
            if (!button->icon().isNull())
                continue;
        }
        const screen_checks::Painted painted = screen_checks::paintedBy(widget);
        const bool rtl = (label ? label->parentWidget() : widget)->layoutDirection() == Qt::RightToLeft;
        if (screen_checks::drawnSide(painted, room) != (rtl ? Qt::AlignLeft : Qt::AlignRight))
            continue;
        if (label && (label->alignment() & Qt::AlignAbsolute) && screen_checks::sideFollowsDirection(label))
            continue;
        misplaced.append(screen_checks::describe(widget, painted.text) + screen_checks::endSide(rtl));
    }
    return misplaced;
}

namespace screen_checks {

// `text` as a whole number, Western or Arabic-Indic digits, without direction marks; none when it is
// not one.
std::optional<long long> wholeNumber(const QString& text)
{
    QString digits;
    for (const QChar c : text) {
        if (c.isDigit())
            digits += QChar(u'0' + c.digitValue());
        else if (c.category() != QChar::Other_Format && !c.isSpace())
            return std::nullopt;
    }
    bool ok = false;
    const long long value = digits.toLongLong(&ok);
    return ok ? std::optional<long long>(value) : std::nullopt;
}

// The text drawn in `box` (chart coordinates) by the chart or a child of it, and where.
std::optional<DrawnText> drawnIn(const QWidget* chart, const QRectF& box, const QList<DrawnText>& own)
{
    std::optional<DrawnText> best;
    qreal most = 0;
    const auto consider = [&](const DrawnText& run) {
        const QRectF common = run.box.intersected(box.adjusted(-1, -1, 1, 1));
        if (common.width() * common.height() > most) {
            most = common.width() * common.height();
            best = run;
        }
    };
    for (const DrawnText& run : own)
        consider(run);
    for (const QWidget* child : chart->findChildren<QWidget*>()) {
        if (!child->isVisibleTo(chart))
            continue;
        for (DrawnText run : paintedBy(child).runs) {
            run.box.translate(child->mapTo(chart, QPoint()));
            consider(run);
        }
    }
    return best;
}

} // namespace screen_checks

QStringList misreadCharts(const QWidget* root)
{
    QStringList misread;
    for (const QWidget* widget : root->findChildren<QWidget*>()) {
        const auto* chart = dynamic_cast<const ChartLabels*>(widget);
        if (!chart || !widget->isVisibleTo(root))
            continue;
        const QString key = screen_checks::keyOf(widget);
        const QList<DrawnText> own = screen_checks::paintedBy(widget).runs;
        QList<DrawnText> labels;
        const QList<QRectF> told = chart->labelRects();
        for (qsizetype i = 0; i < told.size(); ++i) {
            const std::optional<DrawnText> drawn = screen_checks::drawnIn(widget, told[i], own);
            if (!drawn) {
                misread.append(key + QStringLiteral(": label %1 is drawn nowhere near where it is said to be").arg(i));
                continue;
            }
            labels.append(*drawn);
        }
        const QRectF inside = QRectF(widget->rect()).adjusted(-1, -1, 1, 1);
        for (qsizetype i = 0; i < labels.size(); ++i) {
            if (!inside.contains(labels[i].box))
                misread.append(key + QStringLiteral(": label %1 outside the chart").arg(i));
        }
        if (labels.size() < 2)
            continue;
        const bool rtl = widget->layoutDirection() == Qt::RightToLeft;
        qreal left = labels.first().box.left();
        qreal right = labels.first().box.right();
        for (const DrawnText& label : labels) {
            left = std::min(left, label.box.left());
            right = std::max(right, label.box.right());
        }
        const qreal firstEdge = rtl ? labels.first().box.right() : labels.first().box.left();
        const qreal lastEdge = rtl ? labels.last().box.left() : labels.last().box.right();
        if (std::abs(firstEdge - (rtl ? right : left)) > 1 || std::abs(lastEdge - (rtl ? left : right)) > 1) {
            misread.append(key + QStringLiteral(": the first label is not at the %1 and the last at the %2")
                                     .arg(rtl ? "right" : "left", rtl ? "left" : "right"));
            continue;
        }
        // Read in the chart's direction, numbers grow.
        QList<DrawnText> read = labels;
        std::sort(read.begin(), read.end(), [rtl](const DrawnText& a, const DrawnText& b) {
            return rtl ? a.box.center().x() > b.box.center().x() : a.box.center().x() < b.box.center().x();
        });
        QStringList texts;
        std::optional<long long> previous;
        bool grows = true;
        for (const DrawnText& label : read) {
            texts.append(label.text);
            const std::optional<long long> number = screen_checks::wholeNumber(label.text);
            if (!number) {
                grows = true;
                break;
            }
            if (previous && *number <= *previous)
                grows = false;
            previous = number;
        }
        if (!grows)
            misread.append(key + QStringLiteral(": reads backwards: %1").arg(texts.join(QStringLiteral(", "))));
    }
    return misread;
}

QStringList screenFaults(QWidget* root, const QStringList& skipped)
{
    return cutTexts(root, skipped) + misplacedTexts(root, skipped) + misreadCharts(root);
}

namespace {

// The contrast of `area` (in the picture's logical coordinates) of `image`, as faintArea() words it.
QString faintIn(const QImage& image, const QRect& area, double minimum)
{
    const qreal ratio = image.devicePixelRatio();
    const auto [ground, ink] = screen_checks::groundAndInk(image, QRect(area.topLeft() * ratio, area.size() * ratio));
    const double contrast = VmColors::contrastRatio(ground, ink);
    if (contrast >= minimum)
        return {};
    return QStringLiteral("%1 on %2 (%3:1)").arg(ink.name(), ground.name()).arg(contrast, 0, 'f', 2);
}

} // namespace

QString faintArea(QWidget* root, const QRect& area, double minimum)
{
    return faintIn(root->grab().toImage(), area, minimum);
}

QStringList faintTexts(QWidget* root, double minimum, const QStringList& skipped)
{
    const QImage image = root->grab().toImage();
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
        const QString reads = faintIn(image, QRect(widget->mapTo(root, inner.topLeft()), inner.size()), minimum);
        if (!reads.isEmpty())
            faint.append(screen_checks::describe(widget, text) + u' ' + reads);
    }
    return faint;
}

namespace screen_checks {

QStringList pictureFaults(const QImage& image)
{
    if (image.isNull() || image.width() < 2 || image.height() < 1)
        return {QStringLiteral("no picture")};
    const auto [ground, ink] = groundAndInk(image, image.rect());
    if (ground == ink)
        return {QStringLiteral("nothing drawn")};
    return {};
}

// Writes `image` as $VELMORA_SCREENS_DIR/<name>.png; true when the variable is not set.
bool writeScreen(const QImage& image, const QString& name)
{
    const QString dir = qEnvironmentVariable("VELMORA_SCREENS_DIR");
    return dir.isEmpty() || (QDir().mkpath(dir) && image.save(QDir(dir).filePath(name + QStringLiteral(".png"))));
}

} // namespace screen_checks

bool saveScreen(const QImage& image, const QString& name)
{
    const QStringList faults = screen_checks::pictureFaults(image);
    for (const QString& fault : faults)
        qWarning().noquote() << name << "fault:" << fault;
    return screen_checks::writeScreen(image, name) && faults.isEmpty();
}

void settleLayouts(QWidget* root)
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

bool saveScreen(QWidget* widget, const QString& name, const QStringList& skipped)
{
    settleLayouts(widget);
    // Drawn first: a widget that fits its text as it paints tells then whether it did.
    const QImage image = widget->grab().toImage();
    const QStringList faults = screenFaults(widget, skipped);
    for (const QString& fault : faults)
        qWarning().noquote() << name << "fault:" << fault;
    // The picture itself too: a screen that draws nothing at all fails as a blank ticket does.
    return saveScreen(image, name) && faults.isEmpty();
}

int largestDifference(const QColor& first, const QColor& second)
{
    return std::max({std::abs(first.red() - second.red()), std::abs(first.green() - second.green()),
                     std::abs(first.blue() - second.blue())});
}

int largestDifference(const QImage& first, const QImage& second)
{
    if (first.size() != second.size())
        return 255;
    const QImage a = first.convertToFormat(QImage::Format_ARGB32);
    const QImage b = second.convertToFormat(QImage::Format_ARGB32);
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            largest = std::max(largest, largestDifference(QColor(rowA[x]), QColor(rowB[x])));
    }
    return largest;
}

} // namespace velmora::test
