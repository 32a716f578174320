#pragma once

#include <Qt>

class QScrollArea;
class QWidget;

namespace velmora {

// A frameless scroll area that fits its content to its width. It scrolls down, and across only as
// `across` says (for a content that cannot be narrower than some width).
QScrollArea* fittedScroll(QWidget* parent = nullptr, Qt::ScrollBarPolicy across = Qt::ScrollBarAlwaysOff);
// The same for a scroll area of a kind of its own.
void fitToWidth(QScrollArea* scroll, Qt::ScrollBarPolicy across = Qt::ScrollBarAlwaysOff);

// Puts `content` in `scroll`, the old content deleted once its events are done, scrolled to where
// the old one was.
void replaceScrolled(QScrollArea* scroll, QWidget* content);

} // namespace velmora
