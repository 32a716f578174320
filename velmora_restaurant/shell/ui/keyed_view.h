#pragma once

#include <QString>
#include <QWidget>

#include <functional>

namespace velmora {

// Shows one child view under an identity key. Asking for the key already shown keeps the view
// with all its state; another key discards the view, with every controller it owns, and builds a
// new one. This is how a sign-in epoch or a restaurant switch rebuilds a whole screen.
class KeyedView : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(KeyedView)

public:
    using Factory = std::function<QWidget*(QWidget* parent)>;

    explicit KeyedView(QWidget* parent = nullptr);

    // Builds the view with `factory` unless `key` is the key shown now.
    void show(const QString& key, const Factory& factory);

    const QString& key() const { return m_key; }
    QWidget* current() const { return m_current; }

private:
    QString m_key;
    QWidget* m_current{nullptr};
};

} // namespace velmora
