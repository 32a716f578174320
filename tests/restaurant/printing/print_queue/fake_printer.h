#pragma once

#include "velmora_restaurant/printing/state/print_queue.h"

#include <QObject>
#include <QStringList>

#include <qcoro/qcorosignal.h>
#include <qcoro/qcorotimer.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace velmora::test {

// A print function and a pause that write what happens into one log ("print A", "pause 1400"), so
// a test reads the order of copies and pauses without waiting any real time. Answers come from
// `results` in order (true once they run out); while `hold` is set each copy waits for release().
class FakePrinter : public QObject
{
    Q_OBJECT

public:
    QStringList log;
    // The printer each copy went to, through printOn(); "" for none.
    QStringList printers;
    QList<bool> results;
    bool hold{false};
    bool throwNext{false};
    int waiting{0};

    void release() { emit released(); }

    PrintQueue::Printer printer()
    {
        return [this](QString html) { return print(this, std::move(html)); };
    }
    // The same print function, given the printer's name as the home's is.
    std::function<QCoro::Task<bool>(QString, std::optional<QString>)> printOn()
    {
        return [this](QString html, std::optional<QString> printer) {
            printers.append(printer.value_or(QString()));
            return print(this, std::move(html));
        };
    }
    PrintQueue::Pause pause()
    {
        return [this](std::chrono::milliseconds duration) { return wait(this, duration); };
    }

signals:
    void released();

private:
    static QCoro::Task<bool> print(FakePrinter* self, QString html)
    {
        self->log.append(QStringLiteral("print ") + html);
        if (self->throwNext) {
            self->throwNext = false;
            throw std::runtime_error("printer fault");
        }
        const bool result = self->results.isEmpty() ? true : self->results.takeFirst();
        if (self->hold) {
            ++self->waiting;
            co_await qCoro(self, &FakePrinter::released);
            --self->waiting;
        } else {
            co_await QCoro::sleepFor(std::chrono::milliseconds(0));
        }
        co_return result;
    }

    static QCoro::Task<> wait(FakePrinter* self, std::chrono::milliseconds duration)
    {
        self->log.append(QStringLiteral("pause %1").arg(duration.count()));
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    }
};

} // namespace velmora::test
