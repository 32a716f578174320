#pragma once

#include "velmora_foundation/ui/theme/vm_text_spec.h"
#include "velmora_restaurant/finance/ui/kpi_tile.h"

#include <QColor>
#include <QList>
#include <QString>

#include <functional>

class QLabel;
class QVBoxLayout;
class QWidget;

namespace velmora {

class LocaleController;
class VmCard;
struct ReportDoc;

// The small building blocks of the figure tabs' contents.
namespace figure_blocks {

// A figure tile's label and value, with its change against the previous period when given.
KpiTile::Figure kpi(QString label, QString value, std::optional<qint64> change = std::nullopt, bool upIsGood = true);
// The app's card, 16 points inside, around `child`.
VmCard* card(QWidget* child);
// A card holding one centred muted text keyed `key`.
VmCard* messageCard(const QString& text, const QString& languageCode, const QString& key);
// A plain text (never read as markup: names and phones come from people) that wraps.
QLabel* text(const QString& value, const QColor& color, const QString& languageCode, VmTextRole role, int weight = 0,
             const QString& key = {});
// A short token (a rank, a quantity, an amount, a day) on one line: cheaper to lay out than a text.
QLabel* token(const QString& value, const QColor& color, const QString& languageCode, VmTextRole role, int weight = 0,
              const QString& key = {});
// The small muted line under a block.
QLabel* note(const QString& value, const QString& languageCode, const QString& key = {});
// The rows one under another with a 1-point divider in the outline-variant colour between them.
QWidget* dividedRows(const QList<QWidget*>& rows);
// The same for a long list of `count` rows, row `index` made by `make`: made as the page is scrolled
// near their end.
QWidget* lazyDividedRows(int count, std::function<QWidget*(int index)> make);
// A chart with its legend rows in a column beside it.
QWidget* chartWithLegend(QWidget* chart, const QList<QWidget*>& legend);
// The column of a report's figures, filling `body`: first its export buttons at the trailing side,
// keyed `exportKey` + "-export-…", the files named `fileBase`.
QVBoxLayout* reportColumn(QWidget* body, std::function<ReportDoc()> doc, const QString& fileBase,
                          const QString& exportKey, LocaleController* locale);

} // namespace figure_blocks

} // namespace velmora
