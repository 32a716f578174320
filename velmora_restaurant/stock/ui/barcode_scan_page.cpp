/*
 * Runs a full-page scanner around a frame source and a decoder that take turns: the source is
 * asked for a frame with want(), the decoder reads it, and its idle signal asks for the next. The
 * first code read, or the user going back, sets m_done, after which late frames and codes are
 * ignored. The coroutine near the end turns the page into an awaitable call, whose result is
 * stored from the scanned signal before the page is popped.
 */
#include "velmora_restaurant/stock/ui/barcode_scan_page.h"

#include "velmora_foundation/ui/navigator.h"
#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/stock/l10n/inv_strings.h"
#include "velmora_restaurant/stock/ui/camera_opener.h"

#include <QLabel>
#include <QPalette>
#include <QVBoxLayout>

namespace velmora {

namespace {

// White is fixed here rather than taken from the theme, because the stage behind these lines is
// navy in every theme.
QLabel* whiteLine(const QString& key, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(key);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    QFont bold = label->font();
    bold.setBold(true);
    WidgetStyle::keepFont(label, bold);
    WidgetStyle::keepTextColor(label, Qt::white);
    return label;
}

} // namespace

BarcodeScanPage::BarcodeScanPage(std::unique_ptr<FrameSource> source, BarcodeReader reader, const QString& language,
                                 QWidget* parent)
    : TitledPage(nullptr, parent), m_source(std::move(source)), m_decoder(std::move(reader)), m_language(language)
{
    setObjectName(QStringLiteral("barcode-scan"));
    const InvStrings strings(language);
    setKeys(QString::fromLatin1(closeKey), QString::fromLatin1(titleKey));
    setTitle(strings(u"bc_scan_title"));
    setBackText(strings(u"close"));

    // The stage is navy whatever the theme, as a camera's surroundings usually are.
    auto* stage = new QWidget;
    stage->setObjectName(QStringLiteral("barcode-stage"));
    stage->setAutoFillBackground(true);
    QPalette palette = stage->palette();
    palette.setColor(QPalette::Window, VmColors::light().navy);
    stage->setPalette(palette);
    auto* column = new QVBoxLayout(stage);
    column->setContentsMargins(0, 0, 0, 16);
    column->setSpacing(12);
    // The view is made before the source starts and may be null, for instance when there is no
    // camera. An empty widget then takes its place, so that later code can use m_view without a
    // check.
    m_view = m_source->makeView(stage);
    if (!m_view)
        m_view = new QWidget(stage);
    m_view->setObjectName(QStringLiteral("barcode-view"));
    column->addWidget(m_view, 1);
    m_failure = whiteLine(QStringLiteral("barcode-failure"), stage);
    m_failure->hide();
    // It has the same stretch as the picture, and onFailed() hides one as it shows the other, so
    // the message takes over the picture's room.
    column->addWidget(m_failure, 1);
    // Under the picture: a camera's picture is drawn in a window of its own, which nothing covers.
    m_hint = whiteLine(QStringLiteral("barcode-hint"), stage);
    m_hint->setText(strings(u"bc_scan_hint"));
    column->addWidget(m_hint);
    setBody(stage);

    // The connections are made before start(), so that a first frame or a failure finds its
    // receiver. The want() below asks only for the first frame; later requests come from the
    // decoder's idle signal.
    connect(m_source.get(), &FrameSource::frame, this, &BarcodeScanPage::onFrame);
    connect(m_source.get(), &FrameSource::failed, this, &BarcodeScanPage::onFailed);
    connect(&m_decoder, &FrameDecoder::detected, this, &BarcodeScanPage::onDetected);
    connect(&m_decoder, &FrameDecoder::idle, m_source.get(), &FrameSource::want);
    m_source->start();
    m_source->want();
}

BarcodeScanPage::~BarcodeScanPage()
{
    // The camera goes before the picture it draws into.
    m_source->stop();
    m_source.reset();
}

void BarcodeScanPage::goBack()
{
    // Set before the source stops, so that a code still on its way from the decoder cannot emit
    // scanned while the page closes.
    m_done = true;
    m_source->stop();
    TitledPage::goBack();
}

void BarcodeScanPage::onFrame(QImage image)
{
    if (m_done)
        return;
    // A frame that comes while another is being read is dropped by the decoder.
    m_decoder.offer(std::move(image));
}

void BarcodeScanPage::onDetected(QString code)
{
    if (m_done)
        return;
    m_done = true;
    m_source->stop();
    // Emitted before the pop, because scanBarcode() stores the code from this signal and reads it
    // once the page has closed.
    emit scanned(code);
    Navigator::pop(this);
}

void BarcodeScanPage::onFailed(ScanFailure failure)
{
    const InvStrings strings(m_language);
    m_failure->setText(strings(failure == ScanFailure::denied ? u"bc_denied" : u"bc_unavailable"));
    m_view->hide();
    m_hint->hide();
    m_failure->show();
}

QCoro::Task<std::optional<QString>> scanBarcode(QWidget* from, QString language, std::unique_ptr<FrameSource> source,
                                                BarcodeReader reader)
{
    auto* page = new BarcodeScanPage(std::move(source), std::move(reader), language);
    // Shared by the coroutine and the connection, so the value outlives the page. It stays empty
    // when the page closes without a code.
    auto result = std::make_shared<std::optional<QString>>();
    QObject::connect(page, &BarcodeScanPage::scanned, page, [result](const QString& code) { *result = code; });
    page->setLayoutDirection(from ? from->layoutDirection() : Qt::LeftToRight);
    // Taken before the push, so that the wait is in place before the page can close.
    auto closing = Navigator::closed(page);
    Navigator::push(from, page);
    co_await std::move(closing);
    co_return *result;
}

QCoro::Task<std::optional<QString>> defaultScanBarcode(QWidget* from, QString language)
{
    // The camera and the reader of its frames come from one library, opened by the first.
    std::unique_ptr<FrameSource> camera = openCamera();
    return scanBarcode(from, std::move(language), std::move(camera), openBarcodeReader());
}

} // namespace velmora
