#pragma once

#include <QListView>
#include <QPointer>
#include <QString>

class QScrollArea;

namespace velmora {

class MaterialRowDelegate;
class MaterialsModel;

// The list of the materials section, keyed "materials-list": a card (the theme's surface, rounded,
// outlined) with one row per material of its model, painted by MaterialRowDelegate, only the rows
// in view. It is as tall as its rows and scrolls with the section around it, which follows the
// keyboard's current row. A click on a row, or Enter or Space on the current one, opens the
// material. The card is painted here rather than by a card widget around the list: a list of
// 20,000 rows is over a million pixels tall, and a card's shape and mask would be made at that
// size at every search.
class MaterialList : public QListView
{
    Q_OBJECT
    Q_DISABLE_COPY(MaterialList)

public:
    explicit MaterialList(MaterialsModel& model, QWidget* parent = nullptr);

    MaterialsModel& materials() const { return m_model; }
    // Where the row of that material lies in the list's own coordinates; empty when not shown.
    QRect rowRect(const QString& materialId) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void materialOpened(const QString& materialId);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    // The scroll area the list scrolls in, whose widget holds it.
    QScrollArea* enclosingScroll() const;
    // The row under the pointer, after the section scrolled the rows under a pointer at rest.
    void followPointer();
    // Height for every row, after the rows or the language changed.
    void fitRows();
    void open(const QModelIndex& index);

    MaterialsModel& m_model;
    MaterialRowDelegate* m_delegate;
    QPointer<QScrollArea> m_followed;
    int m_height{0};
};

} // namespace velmora
