#include "launcher_pictures.h"

#include <QBitmap>
#include <QPainter>

namespace vek::menu {
namespace {

constexpr int kSize = 32;
const QColor kTransparent(0xFF, 0xFF, 0x00);

// A picture drawn by `draw` on the transparent yellow.
template <typename Draw>
QPixmap picture(Draw draw)
{
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(kTransparent);
    {
        QPainter p(&pixmap);
        p.setPen(QPen(Qt::black, 1));
        draw(p);
    }
    pixmap.setMask(pixmap.createMaskFromColor(kTransparent));
    return pixmap;
}

void sheet(QPainter& p, const QColor& paper)
{
    p.setBrush(paper);
    p.drawRect(6, 2, 20, 27);
}

void entryForm(QPainter& p)
{
    sheet(p, Qt::white);
    for (int y = 8; y <= 20; y += 6) {
        p.drawRect(9, y, 14, 4);
    }
    p.setBrush(QColor(0xC0, 0x40, 0x00));
    p.drawPolygon(QPolygon({QPoint(20, 30), QPoint(30, 18), QPoint(31, 19), QPoint(21, 31)}));
}

void list(QPainter& p)
{
    sheet(p, Qt::white);
    for (int y = 7; y <= 24; y += 4) {
        p.drawLine(9, y, 23, y);
    }
}

void printer(QPainter& p)
{
    p.setBrush(Qt::white);
    p.drawRect(9, 3, 14, 10);
    p.setBrush(QColor(0x60, 0x60, 0x60));
    p.drawRect(3, 12, 26, 11);
    p.setBrush(Qt::white);
    p.drawRect(9, 20, 14, 9);
    p.setBrush(QColor(0x00, 0xC0, 0x00));
    p.drawRect(24, 15, 2, 2);
}

void exchange(QPainter& p)
{
    p.setBrush(QColor(0x00, 0x60, 0xC0));
    p.drawPolygon(QPolygon(
        {QPoint(3, 10), QPoint(20, 10), QPoint(20, 5), QPoint(29, 13), QPoint(20, 21), QPoint(20, 16), QPoint(3, 16)}));
    p.setBrush(QColor(0xC0, 0x30, 0x30));
    p.drawPolygon(QPolygon({QPoint(29, 20), QPoint(12, 20), QPoint(12, 15), QPoint(3, 23), QPoint(12, 31),
                            QPoint(12, 26), QPoint(29, 26)}));
}

void disk(QPainter& p)
{
    p.setBrush(QColor(0x30, 0x30, 0x80));
    p.drawRect(3, 3, 26, 26);
    p.setBrush(QColor(0xC0, 0xC0, 0xC0));
    p.drawRect(9, 3, 14, 9);
    p.setBrush(Qt::white);
    p.drawRect(7, 17, 18, 12);
}

void emptySlot(QPainter& p)
{
    p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(4, 4, 23, 23);
}

} // namespace

QPixmap itemPicture(int icon)
{
    switch (icon) {
    case 1:
        return picture(list);
    case 2:
        return picture(printer);
    case 3:
        return picture(exchange);
    case 4:
        return picture(disk);
    default:
        return picture(entryForm);
    }
}

QPixmap emptySlotPicture()
{
    return picture(emptySlot);
}

} // namespace vek::menu
