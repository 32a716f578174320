#pragma once

#include "velmora_foundation/ui/icons/icons.h"

#include <QAbstractButton>
#include <QColor>
#include <QString>

#include <optional>

namespace velmora {

// One entry of a menu list: a leading icon, a title (bold when asked), an optional subtitle and a
// chevron pointing to the end of the line; at least 52 pixels high. Colours left unset follow the
// theme (`text` for the title and `textMuted` for the icon).
class ListRow : public QAbstractButton
{
    Q_OBJECT
    Q_DISABLE_COPY(ListRow)

public:
    static constexpr int minHeight = 52;

    ListRow(IconName icon, const QString& title, QWidget* parent = nullptr);

    void setTitle(const QString& title);
    QString title() const;
    // Shown under the title; laid out left to right when `leftToRight` (a phone number).
    void setSubtitle(const QString& subtitle, bool leftToRight = false);
    QString subtitle() const { return m_subtitle; }
    void setIconKind(IconName icon);
    void setIconColor(std::optional<QColor> color);
    void setTitleColor(std::optional<QColor> color);
    void setBold(bool bold);
    void setChevron(bool shown);
    // Something of the caller's at the end of the row in place of the chevron (the language menu).
    void setTrailing(QWidget* widget);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QRect textBox() const;
    void placeTrailing();

    IconName m_icon;
    QString m_subtitle;
    bool m_subtitleLtr{false};
    std::optional<QColor> m_iconColor;
    std::optional<QColor> m_titleColor;
    bool m_bold{false};
    bool m_chevron{true};
    QWidget* m_trailing{nullptr};
};

} // namespace velmora
