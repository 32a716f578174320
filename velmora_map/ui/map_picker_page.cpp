/*
 * Builds the map picking page and keeps its widgets in step with a controller that holds the
 * state. Searches, chosen rows, map taps, camera moves and the locate and confirm buttons are
 * handed to that controller. Its changed signal runs refresh, which sets texts, visibility and
 * enabled states afresh from what the controller reports. Camera moves the controller asks for go
 * to the map, whose own report of them comes back marked as not made by the user. A confirmed
 * place is passed on as the page's signal, and closing the page is left to the caller.
 */
#include "velmora_map/ui/map_picker_page.h"

#include "velmora_foundation/ui/adopt_child.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/progress_spinner.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_map/data/my_location_stub.h"
#include "velmora_map/domain/place_rules.h"
#include "velmora_map/ui/map_address_panel.h"
#include "velmora_map/ui/map_results_list.h"
#include "velmora_map/ui/map_stage.h"
#include "velmora_map/ui/tile_map_view.h"

#include <QAction>
#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace velmora {

namespace {

constexpr int kSpinnerSize = 18;
constexpr qreal kSpinnerStroke = 2.25;

} // namespace

MapPickerPage::MapPickerPage(std::unique_ptr<MapPickerController> controller, MapPickerConfig config,
                             MapPickerColors colors, QString title, const QString& tileCacheFolder, QWidget* parent)
    : TitledPage(nullptr, parent), m_config{std::move(config)}, m_colors{std::move(colors)}, m_title{std::move(title)},
      m_strings{MapPickerStrings::of(controller->languageCode())}
{
    // The initialiser list has already read the language from the controller while the unique_ptr
    // still held it. From here the page owns the controller as a child and m_controller is a plain
    // pointer to it.
    m_controller = adoptChild(std::move(controller), this);
    setObjectName(QStringLiteral("map-picker"));
    // Arabic alone turns the page right to left. The same flag picks the direction of the go arrow
    // below, so both must follow one rule.
    const bool rtl = m_strings.languageCode() == QLatin1String("ar");
    setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
    setTitle(m_title);
    setKeys(QStringLiteral("map-back"), QStringLiteral("map-title"));

    auto* bodyWidget = new QWidget;
    auto* body = new QVBoxLayout(bodyWidget);
    body->setContentsMargins(16, 8, 16, 16);
    body->setSpacing(10);
    setBody(bodyWidget);

    // Search row.
    auto* searchRow = new QHBoxLayout;
    searchRow->setSpacing(8);
    m_search = new QLineEdit;
    m_search->setObjectName(QStringLiteral("map-search"));
    m_search->setPlaceholderText(m_strings._t(u"searchHint"));
    m_search->setClearButtonEnabled(false);
    m_search->addAction(Icons::icon(IconName::search, m_colors.muted), QLineEdit::LeadingPosition);
    // As high as the go button beside it: the field's usual vertical padding would leave its
    // text less than a line.
    m_search->setMinimumHeight(44);
    m_search->setStyleSheet(QStringLiteral("QLineEdit { padding: 0px 12px; }"));
    // A child of the field that sits in no layout, so placeSearchSpinner has to position it by
    // hand.
    m_searchSpinner = new ProgressSpinner(kSpinnerSize, kSpinnerStroke, m_search);
    m_searchSpinner->setColor(m_colors.accent);
    m_searchSpinner->hide();
    // The field's key searches even while a search runs.
    connect(m_search, &QLineEdit::returnPressed, this, [this] { m_controller->search(m_search->text()); });
    searchRow->addWidget(m_search, 1);
    m_searchGo = new QToolButton;
    m_searchGo->setObjectName(QStringLiteral("map-search-go"));
    m_searchGo->setToolTip(m_strings._t(u"searchHint"));
    m_searchGo->setAccessibleName(m_strings._t(u"searchHint"));
    m_searchGo->setIcon(Icons::icon(IconName::forward, m_colors.onAccent, rtl ? Qt::RightToLeft : Qt::LeftToRight));
    m_searchGo->setIconSize(QSize(22, 22));
    m_searchGo->setFixedSize(44, 44);
    m_searchGo->setCursor(Qt::PointingHandCursor);
    m_searchGo->setStyleSheet(QStringLiteral("QToolButton { background: %1; border: none; border-radius: 22px; }"
                                             "QToolButton:disabled { background: %2; }")
                                  .arg(m_colors.accent.name(), m_colors.muted.name()));
    // Runs the same search as the return key, but refresh disables this button while a search is
    // under way.
    connect(m_searchGo, &QToolButton::clicked, this, [this] { m_controller->search(m_search->text()); });
    searchRow->addWidget(m_searchGo);
    body->addLayout(searchRow);

    m_messageLabel = new QLabel;
    m_messageLabel->setObjectName(QStringLiteral("map-message"));
    m_messageLabel->setWordWrap(true);
    WidgetStyle::keepTextColor(m_messageLabel, m_colors.error);
    body->addWidget(m_messageLabel);

    m_emptyLabel = new QLabel(m_strings._t(u"searchEmpty"));
    m_emptyLabel->setObjectName(QStringLiteral("map-empty"));
    WidgetStyle::keepTextColor(m_emptyLabel, m_colors.muted);
    body->addWidget(m_emptyLabel);

    m_resultsList = new MapResultsList(m_colors);
    // The index counts rows in the list last given to setResults, so it fits the controller's
    // results only while refresh keeps the two lists equal.
    connect(m_resultsList, &MapResultsList::chosen, m_controller, &MapPickerController::choose);
    body->addWidget(m_resultsList);

    // An empty folder argument means the map's default folder under the application's cache
    // location.
    const QString cacheFolder = tileCacheFolder.isEmpty() ? TileMapView::defaultCacheFolder() : tileCacheFolder;
    m_stage = new MapStage(m_config, m_colors, m_strings, cacheFolder);
    connect(m_stage, &MapStage::locateRequested, m_controller, &MapPickerController::locate);
    // The only stretched item in the column, so the map takes the height the other rows leave
    // over.
    body->addWidget(m_stage, 1);

    m_addressPanel = new MapAddressPanel(m_colors, m_strings);
    connect(m_addressPanel, &MapAddressPanel::editRequested, this, &MapPickerPage::startEditing);
    body->addWidget(m_addressPanel);

    m_confirm = new QPushButton(WidgetStyle::literal(m_strings._t(u"confirm")));
    m_confirm->setObjectName(QStringLiteral("map-confirm"));
    m_confirm->setFixedHeight(52);
    m_confirm->setCursor(Qt::PointingHandCursor);
    QFont confirmFont = m_confirm->font();
    confirmFont.setPixelSize(16);
    confirmFont.setBold(true);
    m_confirm->setFont(confirmFont);
    // The disabled look is the accent at 38% opacity. It has to be written with HexArgb below,
    // because the plain name() drops the alpha: #1a73e8 becomes #611a73e8, where 0x61 is 97 of
    // 255.
    QColor disabled = m_colors.accent;
    disabled.setAlphaF(0.38);
    m_confirm->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: %2; border: none;"
                       " border-radius: 26px; font-weight: bold; font-size: 16px; }"
                       "QPushButton:disabled { background: %3; }")
            .arg(m_colors.accent.name(), m_colors.onAccent.name(), disabled.name(QColor::HexArgb)));
    // Leads to confirm(), which only asks the controller. The page's confirmed signal follows when
    // the controller emits its own.
    connect(m_confirm, &QPushButton::clicked, this, &MapPickerPage::confirm);
    body->addWidget(m_confirm);

    // The camera starts where the page starts. The controller keeps the exact start point rather
    // than the camera's reading of it, so that confirming at once returns the start place unchanged.
    TileMapView* view = m_stage->view();
    // Must run before cameraChanged is connected. moveCamera emits that signal at once, and the
    // controller would otherwise receive the centre converted to world pixels and back in place of
    // its exact start point.
    view->moveCamera(m_controller->centre(), m_controller->placed() ? placedZoom : unplacedZoom);
    connect(view, &TileMapView::cameraChanged, m_controller,
            [this, view](bool byUser) { m_controller->cameraMoved(view->center(), byUser); });
    // A tap recentres on the tapped point and passes the zoom the map has now, so that the level
    // need not change.
    connect(view, &TileMapView::tapped, m_controller,
            [this, view](LatLng point) { m_controller->moveTo(point, view->zoom()); });
    // moveCamera answers with cameraChanged(false), which returns to cameraMoved above. The false
    // flag is what lets the controller tell its own moves from the user's.
    connect(m_controller, &MapPickerController::cameraMoveRequested, view, &TileMapView::moveCamera);
    connect(m_controller, &MapPickerController::confirmed, this, &MapPickerPage::confirmed);
    connect(m_controller, &MapPickerController::changed, this, &MapPickerPage::refresh);
    // The controller's state may already hold a start place, and no changed signal has reached the
    // page yet, so the first display is set by hand.
    refresh();
}

MapPickerPage::~MapPickerPage() = default;

TileMapView* MapPickerPage::mapView() const
{
    return m_stage->view();
}

void MapPickerPage::goBack()
{
    emit backRequested();
}

// The spinner's place depends on the field's size and no layout manages it, so it is placed again
// after each resize.
void MapPickerPage::resizeEvent(QResizeEvent* event)
{
    TitledPage::resizeEvent(event);
    placeSearchSpinner();
}

void MapPickerPage::placeSearchSpinner()
{
    // At the end of the search field; the typed text keeps clear of it while it turns.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // Reserves 18 + 12 = 30 px while searching and nothing otherwise, so the text gets the full
    // width back when the search ends.
    const int room = m_controller->searching() ? kSpinnerSize + 12 : 0;
    // Text margins are physical left and right and do not mirror with the layout, hence the swap
    // for right to left.
    m_search->setTextMargins(rtl ? room : 0, 0, rtl ? 0 : room, 0);
    // In a field 300 px wide the spinner starts at 300 - 18 - 10 = 272, or at 10 when the layout
    // is right to left.
    const int x = rtl ? 10 : m_search->width() - kSpinnerSize - 10;
    m_searchSpinner->move(x, (m_search->height() - kSpinnerSize) / 2);
}

// Shows the controller's whole state in one pass and keeps none of its own except m_shownResults.
// It can be called at any time after construction, and repeating it with unchanged state gives the
// same display.
void MapPickerPage::refresh()
{
    const MapPickerController& state = *m_controller;
    m_searchSpinner->setVisible(state.searching());
    placeSearchSpinner();
    m_searchGo->setEnabled(!state.searching());

    QString message;
    // There is no default branch, so a compiler that checks enum switches can point out a new
    // message that has no text here.
    switch (state.message()) {
    case MapPickerController::Message::none:
        break;
    case MapPickerController::Message::searchUnavailable:
        message = m_strings._t(u"searchUnavailable");
        break;
    case MapPickerController::Message::locationFailed:
        message = m_strings._t(u"locationFailed");
        break;
    case MapPickerController::Message::outsideAlgeria:
        message = m_strings._t(u"outsideAlgeria");
        break;
    }
    m_messageLabel->setText(message);
    m_messageLabel->setVisible(state.message() != MapPickerController::Message::none);
    // setResults throws away and recreates the rows. Since changed also arrives for unrelated
    // reasons, an equal list is left alone, which keeps the rows and their focus.
    if (state.results() != m_shownResults) {
        m_shownResults = state.results();
        m_resultsList->setResults(m_shownResults);
    }
    // Shown only once a search has been made; before that, both this label and the list stay
    // hidden.
    m_emptyLabel->setVisible(state.searched() && state.results().isEmpty());
    m_resultsList->setVisible(!state.results().isEmpty());

    // The order of the tests is the priority: no pin yet, then a lookup under way, then an address
    // that is missing or too short once trimmed. A missing address counts as length 0, so with a
    // minimum above zero the last branch has a value to dereference.
    QString line;
    if (!state.placed())
        line = m_strings._t(u"pinFirst");
    else if (state.resolving())
        line = m_strings._t(u"resolving");
    else if (state.resolvedAddress().value_or(QString()).trimmed().size() < PlaceRules::minAddressLength)
        line = m_strings._t(u"pinText");
    else
        line = *state.resolvedAddress();
    // While the user types, the panel is left alone so that a late lookup result does not replace
    // the editor.
    if (!m_addressPanel->editing())
        m_addressPanel->showAddress(line, state.placed(), state.resolving());

    m_confirm->setEnabled(state.canConfirm());
}

// The panel opens with the trimmed address, or empty when there is none. It goes first so that a
// refresh set off by the controller's startEditing meets a panel that has already switched to
// editing.
void MapPickerPage::startEditing()
{
    m_addressPanel->startEditing(m_controller->resolvedAddress().value_or(QString()).trimmed());
    m_controller->startEditing();
}

// Typed text is passed only in editing mode. nullopt means the address was not edited, which
// differs from an edit that left the field empty.
void MapPickerPage::confirm()
{
    const std::optional<QString> typed =
        m_controller->editing() ? std::optional<QString>(m_addressPanel->typedText()) : std::nullopt;
    m_controller->confirm(typed);
}

} // namespace velmora
