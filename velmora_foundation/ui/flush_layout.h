#pragma once

class QHBoxLayout;
class QVBoxLayout;
class QWidget;

namespace velmora {

// A column filling `holder` edge to edge, without margins, its items `spacing` px apart.
QVBoxLayout* flushColumn(QWidget* holder, int spacing);

// A row filling `holder` edge to edge, without margins, its items `spacing` px apart.
QHBoxLayout* flushRow(QWidget* holder, int spacing);

} // namespace velmora
