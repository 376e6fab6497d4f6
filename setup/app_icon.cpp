// SPDX-License-Identifier: GPL-3.0-or-later
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "setup/setup.h"

namespace {

const QColor kSky(52, 118, 206);
const QColor kSkyLow(150, 196, 240);
const QColor kSnow(250, 252, 255);
const QColor kShade(176, 196, 220);
const QColor kTimber(70, 52, 40);
const QColor kSuit(214, 38, 38);
const QColor kHelmet(250, 204, 40);
const QColor kSkis(24, 24, 32);

void PaintSky(QPainter& painter) {
    QLinearGradient sky(0, 0, 0, 32);
    sky.setColorAt(0, kSky);
    sky.setColorAt(1, kSkyLow);
    painter.setPen(Qt::NoPen);
    painter.setBrush(sky);
    painter.drawRoundedRect(QRectF(0.5, 0.5, 31, 31), 5, 5);
}

// The landing hill falls away from the take-off and flattens into the outrun at the right.
void PaintLandingHill(QPainter& painter) {
    QPainterPath hill;
    hill.moveTo(1, 31);
    hill.lineTo(1, 21);
    hill.lineTo(13, 19);
    hill.cubicTo(19, 20, 24, 27, 31, 27);
    hill.lineTo(31, 31);
    hill.closeSubpath();
    painter.setPen(QPen(kShade, 1));
    painter.setBrush(kSnow);
    painter.drawPath(hill);
}

// The in-run: a timber ramp curving down from its tower to the take-off edge, with its
// snow track on top.
void PaintInRun(QPainter& painter) {
    QPainterPath ramp;
    ramp.moveTo(2, 3);
    ramp.lineTo(5, 3);
    ramp.cubicTo(8, 11, 10, 15, 14, 16);
    ramp.lineTo(14, 18.5);
    ramp.cubicTo(9, 18, 6, 16, 5, 12);
    ramp.lineTo(5, 21);
    ramp.lineTo(2, 21.5);
    ramp.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(kTimber);
    painter.drawPath(ramp);

    // The snow track along the top of the ramp.
    QPainterPath track;
    track.moveTo(5, 3);
    track.cubicTo(8, 11, 10, 15, 14, 16);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kSnow, 1.2, Qt::SolidLine, Qt::FlatCap));
    painter.drawPath(track);
}

// The jumper in flight over the landing hill, body forward between the skis held in a V.
void PaintJumper(QPainter& painter, bool detailed) {
    painter.setPen(QPen(kSkis, detailed ? 1.3 : 2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(15, 13), QPointF(29, 6.5));
    if (detailed) painter.drawLine(QPointF(15, 13), QPointF(29, 12.5));
    painter.setPen(QPen(kSuit, detailed ? 2.6 : 3.5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(17.5, 11.5), QPointF(23, 9.8));
    painter.setPen(Qt::NoPen);
    painter.setBrush(kHelmet);
    const double radius = detailed ? 1.8 : 2.4;
    painter.drawEllipse(QPointF(25.2, 9.2), radius, radius);
}

// Drawn on a 32-unit square; the small size leaves out the second ski and draws thicker.
QPixmap PaintIcon(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 32.0, size / 32.0);
    const bool detailed = size >= 32;
    PaintSky(painter);
    PaintLandingHill(painter);
    PaintInRun(painter);
    PaintJumper(painter, detailed);
    return pixmap;
}

}  // namespace

QIcon AppIcon() {
    QIcon icon;
    icon.addPixmap(PaintIcon(32));
    icon.addPixmap(PaintIcon(16));
    return icon;
}
