#include "velmora_restaurant/counter/ui/pos_menu_area.h"

#include "velmora_foundation/ui/fitted_scroll.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/scan_burst.h"
#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/counter/l10n/pos_strings.h"
#include "velmora_restaurant/counter/state/pos_controller.h"
#include "velmora_restaurant/counter/ui/pos_scroll_bar.h"
#include "velmora_restaurant/counter/ui/pos_tile_grid.h"

#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace velmora {

namespace {

constexpr int kChipRowHeight = 48;

// The label of each category's chip: the category's label of its first item. One pass over the menu,
// however many categories it has.
QHash<QString, QString> chipLabels(const QList<MenuItem>& menu, const QString& language)
{
    QHash<QString, QString> labels;
    for (const MenuItem& item : menu) {
        if (!labels.contains(item.category))
            labels.insert(item.category, item.categoryLabel(language));
    }
    return labels;
}

} // namespace

PosMenuArea::PosMenuArea(PosController& controller, QWidget* parent) : QWidget(parent), m_controller(controller)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 0);
    column->setSpacing(8);
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("pos-search"));
    m_search->setClearButtonEnabled(false);
    m_search->setMinimumHeight(44);
    connect(m_search, &QLineEdit::textEdited, this, [this](const QString& text) { m_controller.setQuery(text); });
    // A reader's code typed here searches by it, as a person's does.
    ScanBurst::markScanField(m_search);
    column->addWidget(m_search);

    m_chipScroll = fittedScroll(this, Qt::ScrollBarAsNeeded);
    m_chipScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_chipScroll->setHorizontalScrollBar(new PosScrollBar(Qt::Horizontal));
    m_chipScroll->setFixedHeight(kChipRowHeight + 8);
    auto* chips = new QWidget;
    m_chipRow = new QHBoxLayout(chips);
    m_chipRow->setContentsMargins(0, 0, 0, 0);
    m_chipRow->setSpacing(8);
    m_chipRow->addStretch(1);
    m_chipScroll->setWidget(chips);
    column->addWidget(m_chipScroll);

    m_body = new QStackedWidget(this);
    m_empty = new QLabel(m_body);
    m_empty->setObjectName(QStringLiteral("pos-menu-empty"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setWordWrap(true);
    m_body->addWidget(m_empty);
    m_scroll = fittedScroll(m_body);
    // The bar keeps its room when there is nothing to scroll (it draws nothing then): a search
    // that narrows the menu to one screen does not widen every tile and draw every picture anew.
    m_scroll->setVerticalScrollBar(new PosScrollBar(Qt::Vertical));
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* holder = new QWidget;
    auto* holderColumn = new QVBoxLayout(holder);
    holderColumn->setContentsMargins(0, 0, 0, 12);
    m_grid = new PosTileGrid(holder);
    holderColumn->addWidget(m_grid);
    holderColumn->addStretch(1);
    m_scroll->setWidget(holder);
    m_body->addWidget(m_scroll);
    column->addWidget(m_body, 1);
    connect(m_grid, &PosTileGrid::tapped, this, &PosMenuArea::tapped);
}

void PosMenuArea::rebuild(const QString& language)
{
    const PosStrings strings(language);
    const VmColors& colors = vm(this);
    m_search->setPlaceholderText(strings(u"search_hint"));
    if (m_search->actions().isEmpty())
        m_search->addAction(Icons::icon(IconName::search, colors.textMuted), QLineEdit::LeadingPosition);
    // The field follows the counter only when the two differ: typed spaces stay while typing.
    if (m_search->text() != m_controller.query())
        m_search->setText(m_controller.query());
    rebuildChips(language);

    const QList<MenuItem>& items = m_controller.visibleItems(language);
    m_grid->show(items, m_controller.menu(), language, m_controller.itemTypes());
    if (items.isEmpty()) {
        WidgetStyle::setText(m_empty, m_controller.menuError() ? strings(u"err_network") : strings(u"cart_empty"));
        WidgetStyle::setTextColor(m_empty, colors.textMuted);
        m_body->setCurrentWidget(m_empty);
        return;
    }
    m_body->setCurrentWidget(m_scroll);
}

void PosMenuArea::rebuildChips(const QString& language)
{
    m_chipLabels = chipLabels(m_controller.menu(), language);
    m_chipLanguage = language;
    showChips(0);
}

void PosMenuArea::showChips(int from)
{
    const QStringList& categories = m_controller.categories();
    const std::optional<QString>& chosen = m_controller.category();
    const int wanted = int(categories.size()) + 1;
    const int made = std::min(wanted, int(m_chips.size()) + chipsPerTurn);
    from = std::min(from, int(m_chips.size()));
    while (m_chips.size() < made) {
        auto* chip = WidgetStyle::button(nullptr, "chip", m_chipScroll->widget());
        chip->setCheckable(true);
        chip->setMinimumHeight(40);
        const int index = int(m_chips.size());
        connect(chip, &QPushButton::clicked, this, [this, index] {
            // Tapping the chosen chip keeps it chosen.
            if (index == 0) {
                m_controller.setCategory(std::nullopt);
            } else {
                const QStringList& all = m_controller.categories();
                if (index - 1 < all.size())
                    m_controller.setCategory(all[index - 1]);
            }
        });
        m_chipRow->insertWidget(index, chip);
        m_chips.append(chip);
    }
    // The chips of categories gone go with them; later, as the tap of one may be what led here.
    while (m_chips.size() > wanted) {
        QPushButton* chip = m_chips.takeLast();
        chip->hide();
        chip->setObjectName(QString());
        chip->deleteLater();
    }
    // Each chip changes only where its category, label or choice did: one whose label stays keeps its
    // width, so the chips beside it stay under the pointer.
    const PosStrings strings(m_chipLanguage);
    for (int index = from; index < m_chips.size(); ++index) {
        QPushButton* chip = m_chips[index];
        if (index == 0) {
            chip->setObjectName(QStringLiteral("pos-cat-all"));
            WidgetStyle::setText(chip, strings(u"all_cats"));
            chip->setChecked(!chosen);
        } else {
            const QString& category = categories[index - 1];
            chip->setObjectName(QStringLiteral("pos-cat-") + category);
            WidgetStyle::setText(chip, m_chipLabels.value(category, category));
            chip->setChecked(chosen && *chosen == category);
        }
        chip->show();
    }
    if (m_chips.size() < wanted && !m_chipsLater) {
        m_chipsLater = true;
        // The next turn makes and labels only the chips still missing: those made already are as the
        // last full pass left them, or a pass of their own follows the change that touched them.
        QTimer::singleShot(0, this, [this] {
            m_chipsLater = false;
            showChips(int(m_chips.size()));
        });
    }
}

} // namespace velmora
