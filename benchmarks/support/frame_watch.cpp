/*
 * Tells whether a screen kept in a mapped file changed between two reads, and whether the change
 * was small or large. The first read maps the file and keeps a copy of its pixels; a later one
 * compares the live pixels with that copy, then replaces it. Differing pixels mark cells of a
 * grid, touching cells are joined into regions, and the size of the regions decides the answer.
 * Reads depend on the one before, so a change is reported once.
 */
#include "benchmarks/support/frame_watch.h"

#include <QtEndian>

#include <cstring>

namespace velmora::bench {

namespace {

// The screen is compared in square cells: a cell changed when any of its pixels did.
constexpr int kCell = 16;

// The fields of the XWD header read here, as 32-bit big-endian words from the file's start.
enum XwdField {
    headerSize = 0,
    pixmapWidth = 4,
    pixmapHeight = 5,
    bitsPerPixel = 11,
    bytesPerLine = 12,
    colormapEntries = 19,
    fieldCount = 25
};
constexpr int kColorEntryBytes = 12;

} // namespace

FrameWatch::FrameWatch(QString screenFile) : m_path(std::move(screenFile)) {}

FrameWatch::~FrameWatch()
{
    if (m_pixels)
        m_file.close();
}

bool FrameWatch::map()
{
    m_file.setFileName(m_path);
    if (!m_file.open(QIODevice::ReadOnly) || m_file.size() < fieldCount * 4)
        return false;
    uchar* data = m_file.map(0, m_file.size());
    if (!data)
        return false;
    const auto field = [data](int index) { return qFromBigEndian<quint32>(data + 4 * index); };
    m_width = int(field(pixmapWidth));
    m_height = int(field(pixmapHeight));
    m_bytesPerLine = int(field(bytesPerLine));
    // The pixels follow the header and the colour table: a header of 160 bytes and 256 entries put
    // them at 160 + 256 * 12 = 3232.
    const qint64 offset = qint64(field(headerSize)) + qint64(field(colormapEntries)) * kColorEntryBytes;
    // The comparison reads pixels as 32-bit words and runs to the last row, so another depth or a
    // file too short for its own header's figures is refused here.
    if (field(bitsPerPixel) != 32 || offset + qint64(m_bytesPerLine) * m_height > m_file.size())
        return false;
    m_pixels = data + offset;
    return true;
}

FrameWatch::Change FrameWatch::next(bool* ok)
{
    if (!m_pixels && !map()) {
        if (ok)
            *ok = false;
        return Change::none;
    }
    if (ok)
        *ok = true;
    const qsizetype size = qsizetype(m_bytesPerLine) * m_height;
    // The copy is empty until the first read, which has nothing to compare with and only fills it.
    if (m_previous.size() != size) {
        m_previous = QByteArray(reinterpret_cast<const char*>(m_pixels), size);
        return Change::none;
    }
    if (std::memcmp(m_previous.constData(), m_pixels, size_t(size)) == 0)
        return Change::none;

    // The changed cells, then the regions they form (cells touching, also by a corner).
    const int columns = (m_width + kCell - 1) / kCell;
    // Rounded up so that a partial cell at the edge counts: 1080 pixels give 68 rows, the last
    // covering 8 pixels.
    const int rows = (m_height + kCell - 1) / kCell;
    std::vector<char> changed(size_t(columns) * rows, 0);
    for (int y = 0; y < m_height; ++y) {
        const auto* was = reinterpret_cast<const quint32*>(m_previous.constData() + qsizetype(y) * m_bytesPerLine);
        const auto* now = reinterpret_cast<const quint32*>(m_pixels + qsizetype(y) * m_bytesPerLine);
        if (std::memcmp(was, now, size_t(m_width) * 4) == 0)
            continue;
        for (int x = 0; x < m_width; ++x) {
            // The top byte is left out of the comparison, so a difference there alone marks no
            // cell.
            if ((was[x] & 0xFFFFFF) != (now[x] & 0xFFFFFF))
                changed[size_t(y / kCell) * columns + x / kCell] = 1;
        }
    }
    m_previous = QByteArray(reinterpret_cast<const char*>(m_pixels), size);

    Change change = Change::none;
    QRect picture;
    std::vector<int> stack;
    for (int start = 0; start < columns * rows; ++start) {
        if (changed[size_t(start)] != 1)
            continue;
        QRect region;
        stack.assign(1, start);
        // 1 is a changed cell not yet in a region, 2 one already taken. Marking before the push
        // keeps a cell from entering the stack twice.
        changed[size_t(start)] = 2;
        while (!stack.empty()) {
            const int cell = stack.back();
            stack.pop_back();
            const int cx = cell % columns;
            const int cy = cell / columns;
            region |= QRect(cx * kCell, cy * kCell, kCell, kCell);
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int x = cx + dx;
                    const int y = cy + dy;
                    if (x < 0 || y < 0 || x >= columns || y >= rows || changed[size_t(y) * columns + x] != 1)
                        continue;
                    changed[size_t(y) * columns + x] = 2;
                    stack.push_back(y * columns + x);
                }
            }
        }
        // A region lies over at most one more cell than its pixels each way.
        const bool clock = region.width() <= clockWidth + kCell && region.height() <= clockHeight + kCell;
        // Regions grow by whole cells, so the width limit of 216 passes 13 cells (208) and not 14
        // (224); the height limit of 64 is four cells.
        if (clock) {
            // A clock found after a larger region must not lower the answer from picture.
            change = change == Change::none ? Change::clock : change;
        } else {
            change = Change::picture;
            picture |= region;
        }
    }
    if (change == Change::picture)
        m_lastPicture = picture;
    return change;
}

} // namespace velmora::bench
