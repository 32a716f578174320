#pragma once

#include <QObject>

namespace velmora {

// The base of a controller that tells its listeners through changed() until it is disposed of:
// from then on it notifies nobody, while answers still on their way may update its state silently.
class DisposableNotifier : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(DisposableNotifier)

public:
    explicit DisposableNotifier(QObject* parent = nullptr);
    ~DisposableNotifier() override;

    bool isDisposed() const { return m_disposed; }

signals:
    void changed();

protected:
    // Emits changed(), unless disposed of.
    void notify();
    // Disposes of it: changed() loses its listeners and is emitted no more. False, doing nothing,
    // when it was disposed of already.
    bool stopNotifying();

private:
    bool m_disposed{false};
};

} // namespace velmora
