#pragma once

#include <QMargins>
#include <Qt>

class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace velmora {

// A frameless scroll area that fits its content to its width. It scrolls down, and across only as
// `across` says (for a content that cannot be narrower than some width).
QScrollArea* fittedScroll(QWidget* parent = nullptr, Qt::ScrollBarPolicy across = Qt::ScrollBarAlwaysOff);
// The same for a scroll area of a kind of its own.
void fitToWidth(QScrollArea* scroll, Qt::ScrollBarPolicy across = Qt::ScrollBarAlwaysOff);
// A fitted scroll area that fills `owner` edge to edge.
QScrollArea* fillWithScroll(QWidget* owner, Qt::ScrollBarPolicy across = Qt::ScrollBarAlwaysOff);
// Gives `scroll` its content: a column with `margins` around it, its items `spacing` apart (-1: the
// style's). Returns the column's layout; the column itself is the layout's parentWidget().
QVBoxLayout* scrolledColumn(QScrollArea* scroll, const QMargins& margins, int spacing = -1);

// Puts `content` in `scroll`, the old content deleted once its events are done, scrolled to where
// the old one was.
void replaceScrolled(QScrollArea* scroll, QWidget* content);

} // namespace velmora
