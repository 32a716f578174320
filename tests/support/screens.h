#pragma once

#include "tests/support/drawn_texts.h"
#include "velmora_foundation/ui/chart_labels.h"
#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/theme/vm_theme.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGridLayout>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <QToolButton>
#include <QWidget>
#include <QtTest>

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <utility>

namespace velmora::test {

namespace screen_checks {

// The widgets of `root` a user sees, with the text each shows.
QList<std::pair<const QWidget*, QString>> shownTexts(const QWidget* root);

// Whether `text` in `widget` needs more room than the widget gives it.
bool isCut(const QWidget* widget, const QString& text);

// The colour drawn most in `area` of `image`, and the one of all that stands out most from it.
std::pair<QColor, QColor> groundAndInk(const QImage& image, const QRect& area);

// What is wrong with a rendered picture (a screen, a ticket): no picture, or nothing drawn on it
// (one colour all over). Whether a text runs past its edge is read from the painting, not from its
// pixels: a text set flush with the edge of its content looks the same as one cut there.
QStringList pictureFaults(const QImage& image);

} // namespace screen_checks

// Each shown widget under `root` whose text does not fit the room it has (cut, clipped, shortened
// with an ellipsis or not wrapped enough), or that a parent hides in part (a frame of fixed size, a
// dialog that does not scroll sideways; not a scrolling view, which the user scrolls), as
// "key: text". The texts are read as the widgets paint them: labels, buttons, fields, drop-downs,
// tab bars, the visible rows of views and whatever paints its own text. Widgets whose object name
// is in `skipped` are left out.
QStringList cutTexts(const QWidget* root, const QStringList& skipped = {});

// Each shown label under `root` alone on its line, and each push button, whose text is drawn at the
// end of its line in the reading direction of where it lies (on the left in Arabic, on the right in
// French or English), as "key: text". Where it is drawn counts, not the alignment asked: a label
// aligns by its text's own direction, so an Arabic text aligned "right" lands on the left, and a
// style sheet may push a button's text aside. A text meant for the end of its line (a count under a
// field) keeps to the end as the direction changes (alignToReadingSide); a centred one has no side.
QStringList misplacedTexts(QWidget* root, const QStringList& skipped = {});

// Each shown chart under `root` (a ChartLabels) that reads backwards or leaves its labels out, as
// "key: ...": its labels are read where they are drawn, each must lie inside the chart, the first
// at the start of its reading direction and the last at its end; labels that are numbers (hours,
// days) must grow in reading order, whatever order the chart tells them in.
QStringList misreadCharts(const QWidget* root);

// Everything the checks above find on the screen `root`.
QStringList screenFaults(QWidget* root, const QStringList& skipped = {});

// Each shown, usable text under `root` that reads below `minimum` against what is drawn behind
// it, from the rendered screen: the colour covering most of the widget is its background, the
// one standing out most from it is its text.
QStringList faintTexts(QWidget* root, double minimum = 4.5, const QStringList& skipped = {});

// How the text drawn in `area` of `root` (in its coordinates) reads against what is drawn behind it,
// for a text the checks above cannot read (one a widget paints itself, a part of a widget): "ink on
// ground (ratio:1)" when it reads below `minimum`, else the empty text.
QString faintArea(QWidget* root, const QRect& area, double minimum = 4.5);

// Saves what a screen test rendered as $VELMORA_SCREENS_DIR/<name>.png, so anyone can look at
// the screens without running the program, after checking that something was drawn. False, with
// each fault as a warning, when nothing was or when the file could not be written; saves nothing
// when the variable is not set.
bool saveScreen(const QImage& image, const QString& name);

// Lets the layouts under `root` settle: rows whose height follows their width (wrapped texts, flow
// rows) settle over a few turns of the event loop, one level of nesting a turn, and an answer
// arriving meanwhile changes a text whose layout is still to run. Settled is a turn that changed
// neither where a shown widget lies nor the size it asks for; a picture or a position taken
// before shows cards cut short or still to move.
void settleLayouts(QWidget* root);

// Saves the screen after checking that its user can read it whole and in order: at whatever size
// the test shows it, no text of it may be cut or hidden by a parent, no text alone on its line may
// sit at the end of the line, no chart may read backwards. False, with each fault as a warning,
// when one is.
bool saveScreen(QWidget* widget, const QString& name, const QStringList& skipped = {});

// The largest difference of one colour channel (red, green or blue) between two colours: 2 or less
// is the same colour but for the rounding of antialiased edges and scaling.
int largestDifference(const QColor& first, const QColor& second);
// The same between two pictures of one size, pixel by pixel; 255 when their sizes differ.
int largestDifference(const QImage& first, const QImage& second);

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
