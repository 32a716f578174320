#pragma once

#include "velmora_restaurant/shop/domain/closure.h"

#include <QList>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace velmora {

// "Exceptional closures": the heading and its note, then "No closures added." (key
// "closures-empty") or one card per closure in list order (dates "closure-I", delete button
// "closure-delete-I"), and "Add a closure" ("closure-add"). The buttons are off while `busy`.
class ClosuresSection : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(ClosuresSection)

public:
    static constexpr const char* emptyKey = "closures-empty";
    static constexpr const char* addKey = "closure-add";

    explicit ClosuresSection(QWidget* parent = nullptr);

    void display(const QString& languageCode, const QList<Closure>& closures, bool busy);

    // The dates of a closure as its card shows them: the day alone, or the span.
    static QString datesText(const QString& languageCode, const Closure& closure);

signals:
    void addTapped();
    void deleteTapped(const Closure& closure);

private:
    QWidget* card(const QString& languageCode, int index, const Closure& closure, bool busy);

    QLabel* m_heading{nullptr};
    QLabel* m_note{nullptr};
    QLabel* m_empty{nullptr};
    QWidget* m_list{nullptr};
    QVBoxLayout* m_listLayout{nullptr};
    QPushButton* m_add{nullptr};
};

} // namespace velmora
