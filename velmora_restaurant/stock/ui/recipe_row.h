#pragma once

#include "velmora_foundation/ui/icons/icon_name.h"

#include <QAbstractButton>
#include <QColor>
#include <QString>

class QLabel;

namespace velmora {

class BidiText;

// One row of the recipes section, for a menu item or a combo: its name in extra bold, a line under
// it in `subtitleColor` (which may hold isolated numbers), and an icon at the end. A click anywhere
// opens it. A thin line above parts it from the row before when it is divided.
class RecipeRow : public QAbstractButton
{
    Q_OBJECT
    Q_DISABLE_COPY(RecipeRow)

public:
    RecipeRow(const QString& title, const QString& subtitle, const QColor& subtitleColor, IconName trailing,
              const QString& language, QWidget* parent = nullptr);

    void setDivided(bool divided);
    QString subtitle() const;
    QColor subtitleColor() const { return m_subtitleColor; }
    IconName trailing() const { return m_trailing; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_title{nullptr};
    BidiText* m_subtitle{nullptr};
    QColor m_subtitleColor;
    IconName m_trailing;
    bool m_divided{false};
};

} // namespace velmora
