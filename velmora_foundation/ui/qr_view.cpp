/*
 * Shows a text as a QR code, and captures the shown view as PNG bytes or a saved file. Changing
 * the text just marks the matrix stale; painting, hasCode() and renderImage() all go through
 * ensureMatrix(), which encodes it when needed. A capture finds its view by key, renders it on the
 * calling thread and passes the image to a worker, so the view may go away while the PNG is
 * encoded and saved.
 */
#include "velmora_foundation/ui/qr_view.h"

#include "velmora_foundation/core/images/qr_error.h"
#include "velmora_foundation/core/platform/file_export_io.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QBuffer>
#include <QDebug>
#include <QFuture>
#include <QPainter>
#include <QPromise>
#include <QThreadPool>

#include <qcoro/qcorofuture.h>

namespace velmora {

namespace {

const QColor kDark{0x16, 0x25, 0x4F};
const QColor kLight{Qt::white};
constexpr qreal kCapturePixelRatio = 4;

// Qt asks this factory about objects of other classes too; null leaves those to the other
// factories.
QAccessibleInterface* qrViewAccessible(const QString& className, QObject* object)
{
    // Announced as an image; its name is the accessible name the view keeps equal to its text.
    if (className == QLatin1String(QrView::staticMetaObject.className()) && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
    return nullptr;
}

// Hidden views with the key are passed over, as a page not on screen may hold one. If several
// shown views share it, the first in Qt's list is taken.
QrView* shownView(const QString& key)
{
    const QList<QWidget*> widgets = QApplication::allWidgets();
    for (QWidget* widget : widgets) {
        auto* view = qobject_cast<QrView*>(widget);
        if (view && view->key() == key && view->isVisible())
            return view;
    }
    return nullptr;
}

QFuture<QByteArray> encodePng(const QImage& image)
{
    // QPromise can be moved but not copied, while the pool's function object must be copyable,
    // hence the shared pointer.
    auto promise = std::make_shared<QPromise<QByteArray>>();
    QFuture<QByteArray> future = promise->future();
    promise->start();
    // The image is captured by value, so the worker depends on neither the view nor the caller's
    // variable.
    QThreadPool::globalInstance()->start([promise, image] {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
            bytes.clear();
        // A result is added even on failure, as an empty array: the awaiting coroutine needs a
        // value to read and treats empty as no picture.
        promise->addResult(bytes);
        promise->finish();
    });
    return future;
}

} // namespace

QrView::QrView(const QString& text, const QString& key, int size, QWidget* parent)
    : QWidget(parent), m_text{text}, m_key{key}, m_dark{kDark}, m_painter{nullptr, kDark, kLight}
{
    // The factory list is global to the process; the static lets the first view install the
    // factory and later ones skip it.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(qrViewAccessible);
        return true;
    }();
    Q_UNUSED(factoryInstalled);

    setObjectName(key);
    setFixedSize(size, size);
    // Qt does not clear the background of such a widget; this holds because the painter fills the
    // whole square before drawing modules.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(text);
}

void QrView::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    // Encoding waits for the next use, so several changes between two paints cost one encoding.
    m_stale = true;
    setAccessibleName(text);
    update();
}

void QrView::setModuleColor(const QColor& color)
{
    if (color == m_dark)
        return;
    m_dark = color;
    // The painter keeps its own colour, so it is rebuilt. The matrix is reused as it is; if it is
    // stale, ensureMatrix() replaces both at the next use.
    m_painter = QrPainter(m_matrix, m_dark, kLight);
    update();
}

bool QrView::hasCode()
{
    ensureMatrix();
    return m_matrix != nullptr;
}

void QrView::ensureMatrix()
{
    if (!m_stale)
        return;
    // Cleared before the attempt, so a text that cannot be encoded is not tried again at each
    // paint; setText() with another text sets it again.
    m_stale = false;
    m_matrix.reset();
    try {
        m_matrix = std::make_shared<const QrMatrix>(qrMatrix(m_text));
    } catch (const QrError& error) {
        // The square stays blank rather than showing a code that does not carry the text.
        qDebug().noquote() << "[tables]"
                           << "QR code not drawn:" << error.what();
    }
    // Also runs after a failure, so that the painter drops the previous text's matrix.
    m_painter = QrPainter(m_matrix, m_dark, kLight);
}

void QrView::paintEvent(QPaintEvent*)
{
    ensureMatrix();
    QPainter painter(this);
    m_painter.paint(painter, width());
}

std::optional<QImage> QrView::renderImage(qreal devicePixelRatio)
{
    ensureMatrix();
    if (!m_matrix)
        return std::nullopt;
    QImage image(qRound(width() * devicePixelRatio), qRound(height() * devicePixelRatio), QImage::Format_RGB32);
    // With the ratio set, a painter on the image works in logical pixels, so the same width() as
    // on screen fills the larger picture.
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(kLight);
    QPainter painter(&image);
    m_painter.paint(painter, width());
    painter.end();
    return image;
}

QCoro::Task<std::optional<QByteArray>> captureQrPng(QString key)
{
    // Everything that touches the view happens before the first suspension: it may be gone after it.
    QrView* view = shownView(key);
    if (!view)
        co_return std::nullopt;
    const std::optional<QImage> image = view->renderImage(kCapturePixelRatio);
    if (!image)
        co_return std::nullopt;
    QFuture<QByteArray> encoding = encodePng(*image);
    const QByteArray png = co_await encoding;
    if (png.isEmpty())
        co_return std::nullopt;
    co_return png;
}

QCoro::Task<QrPngSaved> saveQrPng(QString key, QString fileName, QString languageCode)
{
    auto capturing = captureQrPng(std::move(key));
    const std::optional<QByteArray> png = co_await std::move(capturing);
    if (!png)
        co_return QrPngSaved::notCaptured;
    auto saving = saveBytes(std::move(fileName), *png, std::move(languageCode));
    switch (co_await std::move(saving)) {
    case SaveOutcome::saved:
        co_return QrPngSaved::saved;
    case SaveOutcome::cancelled:
        co_return QrPngSaved::cancelled;
    case SaveOutcome::failed:
        break;
    }
    // A failed write ends up here.
    co_return QrPngSaved::failed;
}

} // namespace velmora
