#include "velmora_restaurant/stock/state/frame_decoder.h"

#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/tasks/run_in_background.h"
#include "velmora_restaurant/stock/domain/stock_log_tag.h"

#include <QPointer>

#include <qcoro/qcorofuture.h>

namespace velmora {

namespace {

// The reader runs on a worker, where nothing may escape.
QString readQuietly(const BarcodeReader& reader, const QImage& frame)
{
    if (!reader)
        return {};
    try {
        return reader(frame);
    } catch (...) {
        return {};
    }
}

} // namespace

FrameDecoder::FrameDecoder(BarcodeReader reader, QObject* parent) : QObject(parent), m_reader(std::move(reader)) {}

FrameDecoder::~FrameDecoder() = default;

bool FrameDecoder::offer(QImage frame)
{
    if (m_busy || m_done)
        return false;
    m_busy = true;
    launchTask(read(std::move(frame)), kStockLogTag, this);
    return true;
}

QCoro::Task<> FrameDecoder::read(QImage frame)
{
    QPointer<FrameDecoder> self(this);
    // The worker holds its own copy of the frame; a decoder gone meanwhile just drops the answer.
    auto reading = runInBackground([reader = m_reader, frame] { return readQuietly(reader, frame); });
    const QString code = co_await reading;
    if (!self)
        co_return;
    m_busy = false;
    if (code.isEmpty()) {
        emit idle();
        co_return;
    }
    m_done = true;
    emit detected(code);
}

} // namespace velmora
