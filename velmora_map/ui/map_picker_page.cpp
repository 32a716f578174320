#include "velmora_map/ui/map_picker_page.h"

#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/progress_spinner.h"
#include "velmora_map/data/my_location_stub.h"
#include "velmora_map/domain/place_rules.h"
#include "velmora_map/ui/map_address_panel.h"
#include "velmora_map/ui/map_results_list.h"
#include "velmora_map/ui/map_stage.h"
#include "velmora_map/ui/tile_map_view.h"

#include <QAction>
#include <QBoxLayout>
#include <QDebug>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include <exception>

namespace velmora {

namespace {

constexpr int kSpinnerSize = 18;
constexpr qreal kSpinnerStroke = 2.25;

void logFailure(const char* what, const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        qDebug().noquote() << "[map]" << what << "failed:" << e.what();
    } catch (...) {
        qDebug().noquote() << "[map]" << what << "failed";
    }
}

} // namespace

MapPickerPage::MapPickerPage(GeoLookup& lookup, MapPickerConfig config, MapPickerColors colors, QString title,
                             std::optional<GeoPlace> start, const QString& languageCode, const QString& tileCacheFolder,
                             QWidget* parent)
    : QWidget(parent), m_lookup{lookup}, m_config{std::move(config)}, m_colors{std::move(colors)},
      m_title{std::move(title)}, m_start{std::move(start)}, m_strings{MapPickerStrings::of(languageCode)}
{
    setObjectName(QStringLiteral("map-picker"));
    const bool rtl = m_strings.languageCode() == QLatin1String("ar");
    setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
    setWindowTitle(m_title);

    if (m_start) {
        m_centre = {m_start->latitude, m_start->longitude};
        m_resolvedAddress = m_start->text;
        m_placed = true;
    } else {
        m_centre = {m_config.defaultLatitude, m_config.defaultLongitude};
    }

    m_lookupTimer.setSingleShot(true);
    connect(&m_lookupTimer, &QTimer::timeout, this, &MapPickerPage::lookupNow);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    auto* bar = new QWidget;
    buildTitleBar(bar);
    page->addWidget(bar);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 8, 16, 16);
    body->setSpacing(10);
    page->addLayout(body, 1);

    // Search row.
    auto* searchRow = new QHBoxLayout;
    searchRow->setSpacing(8);
    m_search = new QLineEdit;
    m_search->setObjectName(QStringLiteral("map-search"));
    m_search->setPlaceholderText(m_strings._t(u"searchHint"));
    m_search->setClearButtonEnabled(false);
    m_search->addAction(Icons::icon(IconName::search, m_colors.muted), QLineEdit::LeadingPosition);
    m_search->setMinimumHeight(44);
    m_searchSpinner = new ProgressSpinner(kSpinnerSize, kSpinnerStroke, m_search);
    m_searchSpinner->setColor(m_colors.accent);
    m_searchSpinner->hide();
    connect(m_search, &QLineEdit::returnPressed, this, &MapPickerPage::runSearch);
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
    connect(m_searchGo, &QToolButton::clicked, this, &MapPickerPage::runSearch);
    searchRow->addWidget(m_searchGo);
    body->addLayout(searchRow);

    m_messageLabel = new QLabel;
    m_messageLabel->setObjectName(QStringLiteral("map-message"));
    m_messageLabel->setWordWrap(true);
    m_messageLabel->setStyleSheet(QStringLiteral("color: %1;").arg(m_colors.error.name()));
    body->addWidget(m_messageLabel);

    m_emptyLabel = new QLabel(m_strings._t(u"searchEmpty"));
    m_emptyLabel->setObjectName(QStringLiteral("map-empty"));
    m_emptyLabel->setStyleSheet(QStringLiteral("color: %1;").arg(m_colors.muted.name()));
    body->addWidget(m_emptyLabel);

    m_resultsList = new MapResultsList(m_colors);
    connect(m_resultsList, &MapResultsList::chosen, this, &MapPickerPage::choose);
    body->addWidget(m_resultsList);

    const QString cacheFolder = tileCacheFolder.isEmpty() ? TileMapView::defaultCacheFolder() : tileCacheFolder;
    m_stage = new MapStage(m_config, m_colors, m_strings, cacheFolder);
    connect(m_stage, &MapStage::locateRequested, this, &MapPickerPage::locate);
    connect(m_stage->view(), &TileMapView::cameraChanged, this, &MapPickerPage::onCameraChanged);
    connect(m_stage->view(), &TileMapView::tapped, this,
            [this](LatLng point) { moveTo(point, std::nullopt, m_stage->view()->zoom()); });
    body->addWidget(m_stage, 1);

    m_addressPanel = new MapAddressPanel(m_colors, m_strings);
    connect(m_addressPanel, &MapAddressPanel::editRequested, this, &MapPickerPage::startEditing);
    body->addWidget(m_addressPanel);

    m_confirm = new QPushButton(m_strings._t(u"confirm"));
    m_confirm->setObjectName(QStringLiteral("map-confirm"));
    m_confirm->setFixedHeight(52);
    m_confirm->setCursor(Qt::PointingHandCursor);
    QFont confirmFont = m_confirm->font();
    confirmFont.setPixelSize(16);
    confirmFont.setBold(true);
    m_confirm->setFont(confirmFont);
    QColor disabled = m_colors.accent;
    disabled.setAlphaF(0.38);
    m_confirm->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: %2; border: none;"
                       " border-radius: 26px; font-weight: bold; font-size: 16px; }"
                       "QPushButton:disabled { background: %3; }")
            .arg(m_colors.accent.name(), m_colors.onAccent.name(), disabled.name(QColor::HexArgb)));
    connect(m_confirm, &QPushButton::clicked, this, &MapPickerPage::confirm);
    body->addWidget(m_confirm);

    // The camera starts where the page starts. The centre stays the exact start point rather than
    // the camera's reading of it, so that confirming at once returns the start place unchanged.
    const LatLng startCentre = m_centre;
    m_stage->view()->moveCamera(startCentre, m_placed ? placedZoom : unplacedZoom);
    m_centre = startCentre;
    refresh();
}

MapPickerPage::~MapPickerPage()
{
    m_lookupTimer.stop();
}

TileMapView* MapPickerPage::mapView() const
{
    return m_stage->view();
}

void MapPickerPage::buildTitleBar(QWidget* bar)
{
    bar->setObjectName(QStringLiteral("map-title-bar"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 8, 16, 4);
    row->setSpacing(8);
    auto* back = new QToolButton;
    back->setObjectName(QStringLiteral("map-back"));
    back->setIcon(Icons::icon(IconName::back, palette().color(QPalette::WindowText), layoutDirection()));
    back->setIconSize(QSize(24, 24));
    back->setAutoRaise(true);
    back->setFixedSize(40, 40);
    back->setCursor(Qt::PointingHandCursor);
    connect(back, &QToolButton::clicked, this, &MapPickerPage::backRequested);
    row->addWidget(back);
    auto* title = new QLabel(m_title);
    title->setObjectName(QStringLiteral("map-title"));
    QFont font = title->font();
    font.setPixelSize(20);
    font.setBold(true);
    title->setFont(font);
    row->addWidget(title, 1);
}

void MapPickerPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeSearchSpinner();
}

void MapPickerPage::placeSearchSpinner()
{
    // At the end of the search field; the typed text keeps clear of it while it turns.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const int room = m_searching ? kSpinnerSize + 12 : 0;
    m_search->setTextMargins(rtl ? room : 0, 0, rtl ? 0 : room, 0);
    const int x = rtl ? 10 : m_search->width() - kSpinnerSize - 10;
    m_searchSpinner->move(x, (m_search->height() - kSpinnerSize) / 2);
}

void MapPickerPage::refresh()
{
    m_searchSpinner->setVisible(m_searching);
    placeSearchSpinner();
    m_searchGo->setEnabled(!m_searching);

    m_messageLabel->setText(m_message.value_or(QString()));
    m_messageLabel->setVisible(m_message.has_value());
    m_emptyLabel->setVisible(m_searched && m_results.isEmpty());
    m_resultsList->setVisible(!m_results.isEmpty());

    QString line;
    if (!m_placed)
        line = m_strings._t(u"pinFirst");
    else if (m_resolving)
        line = m_strings._t(u"resolving");
    else if (m_resolvedAddress.value_or(QString()).trimmed().size() < PlaceRules::minAddressLength)
        line = m_strings._t(u"pinText");
    else
        line = *m_resolvedAddress;
    if (!m_addressPanel->editing())
        m_addressPanel->showAddress(line, m_placed, m_resolving);

    m_confirm->setEnabled(m_placed && !m_resolving);
}

void MapPickerPage::onCameraChanged(bool byUser)
{
    m_centre = m_stage->view()->center();
    if (!byUser)
        return;
    m_placed = true;
    resolveSoon();
}

void MapPickerPage::resolveSoon(bool immediate)
{
    m_lookupTimer.stop();
    ++m_requestCounter;
    m_resolving = true;
    refresh();
    m_lookupTimer.start(immediate ? std::chrono::milliseconds(0) : m_resolveDelay);
}

void MapPickerPage::lookupNow()
{
    resolveAt(m_requestCounter, m_strings.languageCode(), m_centre);
}

QCoro::Task<> MapPickerPage::resolveAt(int request, QString languageCode, LatLng point)
{
    QPointer<MapPickerPage> guard(this);
    std::optional<GeoPlace> place;
    try {
        place = co_await m_lookup.reverse(languageCode, point.latitude, point.longitude);
    } catch (...) {
        // The lookup service reports "nothing found" as none; anything else it throws counts the same.
        logFailure("address lookup", std::current_exception());
    }
    if (!guard || m_requestCounter != request)
        co_return;
    m_resolvedAddress = place ? std::optional<QString>(place->text) : std::nullopt;
    m_resolving = false;
    refresh();
}

void MapPickerPage::moveTo(LatLng point, std::optional<QString> street, int zoom)
{
    m_stage->view()->moveCamera(point, zoom);
    m_centre = point;
    m_placed = true;
    if (!street) {
        resolveSoon(true);
        return;
    }
    m_lookupTimer.stop();
    ++m_requestCounter;
    m_resolvedAddress = street;
    m_resolving = false;
    refresh();
}

void MapPickerPage::runSearch()
{
    const QString query = m_search->text().trimmed();
    if (query.size() < 3)
        return;
    m_searching = true;
    m_message.reset();
    refresh();
    search(query, m_strings.languageCode());
}

QCoro::Task<> MapPickerPage::search(QString query, QString languageCode)
{
    QPointer<MapPickerPage> guard(this);
    std::optional<QList<GeoPlace>> found;
    try {
        found = co_await m_lookup.search(query, languageCode);
    } catch (...) {
        logFailure("address search", std::current_exception());
    }
    if (!guard)
        co_return;
    m_searching = false;
    if (found) {
        m_results = *found;
        m_searched = true;
    } else {
        m_results.clear();
        m_message = m_strings._t(u"searchUnavailable");
    }
    m_resultsList->setResults(m_results);
    refresh();
}

void MapPickerPage::choose(int index)
{
    if (index < 0 || index >= m_results.size())
        return;
    const GeoPlace place = m_results.at(index);
    m_results.clear();
    m_searched = false;
    m_resultsList->setResults(m_results);
    refresh();
    moveTo({place.latitude, place.longitude}, place.text, placedZoom);
}

void MapPickerPage::locate()
{
    m_message.reset();
    refresh();
    locateNow();
}

QCoro::Task<> MapPickerPage::locateNow()
{
    QPointer<MapPickerPage> guard(this);
    std::optional<DevicePosition> position;
    try {
        position = co_await currentPosition();
    } catch (...) {
        logFailure("device position", std::current_exception());
    }
    if (!guard)
        co_return;
    if (!position) {
        m_message = m_strings._t(u"locationFailed");
        refresh();
        co_return;
    }
    moveTo({position->lat, position->lng});
}

void MapPickerPage::startEditing()
{
    m_editing = true;
    m_addressPanel->startEditing(m_resolvedAddress.value_or(QString()).trimmed());
    refresh();
}

void MapPickerPage::confirm()
{
    if (!m_placed || m_resolving)
        return;
    const std::optional<QString> typed = m_editing ? std::optional<QString>(m_addressPanel->typedText()) : std::nullopt;
    const QString address = PlaceRules::confirmedAddress(typed, m_resolvedAddress, m_strings._t(u"pinText"));
    if (!PlaceRules::insideAlgeria(m_centre.latitude, m_centre.longitude)) {
        m_message = m_strings._t(u"outsideAlgeria");
        refresh();
        return;
    }
    m_lookupTimer.stop();
    Q_EMIT confirmed(GeoPlace{m_centre.latitude, m_centre.longitude, address});
}

} // namespace velmora
