#pragma once

#include <Qt>

class QHBoxLayout;
class QVBoxLayout;

namespace velmora {

// A column at most `maxWidth` wide added to `row`, which centres it between two stretches once the
// row is wider; below that it takes the row's whole width. Returns the column's layout, items
// `spacing` apart without margins; the column's widget is its parentWidget().
QVBoxLayout* centredColumn(QHBoxLayout* row, int maxWidth, int spacing, Qt::Alignment alignment = {});

} // namespace velmora
