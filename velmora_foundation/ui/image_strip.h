#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QAbstractButton;

namespace velmora {

class AppL10n;
class NetImage;

// The editable row of an item's photos: one 72 × 72 picture per address, each with a round remove
// button on its top end corner, then an add tile while fewer than `max` photos are shown. The
// tiles wrap onto further rows, 8 pixels apart in both directions.
// Test keys: keyPrefix + "-" + i for the photo at position i (0-based, renumbered whenever the
// list changes), keyPrefix + "-remove-" + i for its remove button, keyPrefix + "-add" for the add
// tile.
class ImageStrip : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(ImageStrip)

public:
    struct Fields
    {
        QStringList urls; // in display order
        // Asks for a new photo; none shows the add tile muted and inert.
        std::function<void()> onAdd;
        // Removes the photo at a position; it stays available while `busy`.
        std::function<void(int position)> onRemove;
        // An upload runs: the add tile shows a spinner and cannot be used.
        bool busy{false};
        // The number of photos at which the add tile goes.
        int max{10};
        QString keyPrefix;
    };

    // Tiles and their distances, in logical pixels.
    static constexpr int tileSize = 72;
    static constexpr int gap = 8;
    // How far a remove button reaches past its picture's top and end edges.
    static constexpr int overhang = 6;

    ImageStrip(const AppL10n& l10n, Fields fields, QWidget* parent = nullptr);

    const Fields& fields() const { return m_fields; }
    // Shows new fields, keeping the pictures whose address did not change.
    void setFields(Fields fields);
    // The language of the tooltips.
    void setL10n(const AppL10n& l10n);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void rebuild();
    void applyTexts();
    void placeTiles();
    // The tiles' places for a width, left to right, before mirroring.
    QList<QRect> tileRects(int width, int count) const;
    int tileCount() const;
    bool showsAddTile() const;
    void removeClicked(QAbstractButton* button);
    void addClicked();

    const AppL10n* m_l10n;
    Fields m_fields;
    QList<NetImage*> m_photos;
    QList<QAbstractButton*> m_removeButtons;
    QAbstractButton* m_addTile{nullptr};
};

} // namespace velmora
