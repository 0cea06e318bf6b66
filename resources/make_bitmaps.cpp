// Draws the application's bitmaps and writes them as PNG files.
// Usage: stavora_make_bitmaps [output-folder]   (default: current directory)

#include "resources/support_bitmap.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QPolygonF>
#include <QRadialGradient>
#include <QString>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <numbers>
#include <span>

namespace {

constexpr int kIconWidth = 104;
constexpr int kIconHeight = 136;

const QColor kSlate(47, 79, 79);
const QColor kSlateTop(78, 114, 114);
const QColor kSlateShade(30, 54, 54);
const QColor kInkSlate(16, 28, 28);
const QColor kWhite(255, 255, 255);

// Isometric view from +X,+Y,+Z: +X runs down-right, +Y down-left, +Z straight up.
struct Isometric {
    double originX;
    double originY;

    QPointF operator()(double x, double y, double z) const
    {
        constexpr double cos30 = 0.86602540378443865;
        return {originX + (x - y) * cos30, originY + (x + y) * 0.5 - z};
    }
};

struct Box {
    double x0, x1, y0, y1, z0, z1;
};

// With edgeWidth 0 the face gets no white edge, only a thin outline in its own colour to close
// seams.
void drawFace(QPainter& painter, const QPolygonF& face, const QColor& fill, double edgeWidth)
{
    if (edgeWidth > 0.0)
        painter.setPen(QPen(kWhite, edgeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    else
        painter.setPen(QPen(fill, 0.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(fill);
    painter.drawPolygon(face);
}

// Draws the three faces of a box that face the viewer; boxes must be drawn back to front.
void drawBox(QPainter& painter, const Isometric& iso, const Box& b, double edgeWidth)
{
    drawFace(painter,
             QPolygonF({iso(b.x0, b.y1, b.z0), iso(b.x1, b.y1, b.z0), iso(b.x1, b.y1, b.z1),
                        iso(b.x0, b.y1, b.z1)}),
             kSlate, edgeWidth);
    drawFace(painter,
             QPolygonF({iso(b.x1, b.y0, b.z0), iso(b.x1, b.y1, b.z0), iso(b.x1, b.y1, b.z1),
                        iso(b.x1, b.y0, b.z1)}),
             kSlateShade, edgeWidth);
    drawFace(painter,
             QPolygonF({iso(b.x0, b.y0, b.z1), iso(b.x1, b.y0, b.z1), iso(b.x1, b.y1, b.z1),
                        iso(b.x0, b.y1, b.z1)}),
             kSlateTop, edgeWidth);
}

// Circle of the given radius lying in the horizontal plane z, as a projected polygon.
QPolygonF isoCircle(const Isometric& iso, double cx, double cy, double z, double radius)
{
    constexpr int segments = 32;
    QPolygonF polygon;
    for (int i = 0; i < segments; ++i) {
        const double a = 2.0 * std::numbers::pi * i / segments;
        polygon << iso(cx + radius * std::cos(a), cy + radius * std::sin(a), z);
    }
    return polygon;
}

// Stroke letters "C1", upright on screen, centred on the given point; height is the cap height.
void drawMark(QPainter& painter, QPointF centre, double height)
{
    const double width = 1.05 * height;
    auto at = [&](double u, double v) {
        return QPointF(centre.x() + (u - 0.5) * width, centre.y() + (0.5 - v) * height);
    };

    QPainterPath path;
    constexpr int arcSteps = 20;
    for (int i = 0; i <= arcSteps; ++i) {
        // The C is an arc open to the right, from 50 degrees round through the left to -50 degrees.
        const double a = std::numbers::pi / 180.0 * (50.0 + 260.0 * i / arcSteps);
        const QPointF p = at(0.28 + 0.28 * std::cos(a), 0.5 + 0.5 * std::sin(a));
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    path.moveTo(at(0.70, 0.80));
    path.lineTo(at(0.86, 1.0));
    path.lineTo(at(0.86, 0.0));

    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kWhite, 0.15 * height, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(path);
}

// Small icons leave out the edges, bolt holes, mark and leader, which would only wash the column
// out.
enum class Detail { Full, Small };

// Paints the column drawing into the 104 x 136 logical area of the painter's current transform.
void paintColumn(QPainter& painter, Detail detail)
{
    const bool full = detail == Detail::Full;
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillRect(QRectF(0, 0, kIconWidth, kIconHeight), kWhite);

    // Without the leader on its left the column is centred.
    const Isometric iso{full ? 66.0 : 52.0, 92.0};
    const double edge = full ? 1.0 : 0.0;
    constexpr double plate = 40.0;
    constexpr double baseTop = 5.0;
    constexpr double capBottom = 86.0;
    constexpr double capTop = 91.0;

    drawBox(painter, iso, {0, plate, 0, plate, 0, baseTop}, edge);
    const std::array<QPointF, 4> bolts{QPointF(6, 6), QPointF(34, 6), QPointF(6, 34),
                                       QPointF(34, 34)};
    if (full) {
        for (const QPointF& bolt : bolts) {
            painter.setPen(QPen(kWhite, 0.8));
            painter.setBrush(kInkSlate);
            painter.drawPolygon(isoCircle(iso, bolt.x(), bolt.y(), baseTop, 2.6));
        }
    }

    // H-section: flanges across X, web along Y; back flange, web, front flange.
    drawBox(painter, iso, {9, 31, 9, 12, baseTop, capBottom}, edge);
    drawBox(painter, iso, {18.5, 21.5, 12, 28, baseTop, capBottom}, edge);
    drawBox(painter, iso, {9, 31, 28, 31, baseTop, capBottom}, edge);

    drawBox(painter, iso, {4, 36, 4, 36, capBottom, capTop}, edge);
    if (!full)
        return;
    drawMark(painter, iso(20.0, 20.0, capTop), 12.0);

    // Leader from the left margin to a dot on the front flange; a white casing keeps it visible on
    // the steel.
    const QPointF dot = iso(14.0, 31.0, 46.0);
    const QPolygonF leader({QPointF(3.0, 46.0), QPointF(18.0, 46.0), dot});
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kWhite, 3.0, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    painter.drawPolyline(leader);
    painter.setPen(QPen(kSlate, 1.0, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    painter.drawPolyline(leader);
    painter.setPen(QPen(kWhite, 1.0));
    painter.setBrush(kInkSlate);
    painter.drawEllipse(dot, 2.5, 2.5);
}

QImage makeColumnIcon()
{
    QImage image(kIconWidth, kIconHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    paintColumn(painter, Detail::Full);
    return image;
}

constexpr int kSmallIconLimit = 32;

// Square theme icon: the drawing fitted to the height and centred on white, rendered 4x and
// reduced.
QImage makeThemeIcon(int size)
{
    constexpr int supersample = 4;
    const int big = size * supersample;
    QImage image(big, big, QImage::Format_RGB32);
    image.fill(kWhite);
    {
        QPainter painter(&image);
        const double scale = static_cast<double>(big) / kIconHeight;
        painter.translate((big - kIconWidth * scale) / 2.0, 0.0);
        painter.scale(scale, scale);
        paintColumn(painter, size <= kSmallIconLimit ? Detail::Small : Detail::Full);
    }
    return image.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Only the top 207 rows of the about picture are shown, so everything that matters sits above that.
constexpr int kAboutWidth = 175;
constexpr int kAboutHeight = 223;

// Closed outline symmetric about x = axis; leftHalf runs top to bottom as p0 followed by (c1, c2,
// p) cubics.
QPainterPath mirroredPath(std::span<const QPointF> leftHalf, double axis)
{
    QPainterPath path;
    path.moveTo(leftHalf[0]);
    for (std::size_t i = 1; i + 2 < leftHalf.size(); i += 3)
        path.cubicTo(leftHalf[i], leftHalf[i + 1], leftHalf[i + 2]);
    auto mirror = [axis](QPointF p) { return QPointF(2.0 * axis - p.x(), p.y()); };
    path.lineTo(mirror(leftHalf.back()));
    for (std::size_t i = leftHalf.size() - 1; i >= 3; i -= 3)
        path.cubicTo(mirror(leftHalf[i - 1]), mirror(leftHalf[i - 2]), mirror(leftHalf[i - 3]));
    path.closeSubpath();
    return path;
}

QImage makeAboutPicture()
{
    QImage image(kAboutWidth, kAboutHeight, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    const double cx = kAboutWidth / 2.0;

    QRadialGradient sky(QPointF(cx, 88), 150);
    sky.setColorAt(0.0, QColor(236, 243, 250));
    sky.setColorAt(0.55, QColor(184, 207, 229));
    sky.setColorAt(1.0, QColor(120, 152, 190));
    p.fillRect(image.rect(), sky);

    const QColor skin(238, 196, 160);
    const QColor skinShade(214, 166, 128);
    const QColor outline(92, 58, 40);
    p.setPen(Qt::NoPen);

    // Neck.
    p.setBrush(skinShade);
    p.drawRect(QRectF(cx - 14, 118, 28, 42));

    // Shoulders in a jacket, with an open shirt collar.
    const std::array<QPointF, 10> jacket{
        QPointF(cx - 16, 148), QPointF(cx - 34, 152), QPointF(cx - 58, 158), QPointF(cx - 70, 170),
        QPointF(cx - 80, 180), QPointF(cx - 86, 196), QPointF(cx - 88, 212), QPointF(cx - 89, 218),
        QPointF(cx - 90, 222), QPointF(cx - 90, 224)};
    QLinearGradient cloth(0, 150, 0, 223);
    cloth.setColorAt(0.0, QColor(58, 84, 120));
    cloth.setColorAt(1.0, QColor(34, 52, 80));
    p.setBrush(cloth);
    p.drawPath(mirroredPath(jacket, cx));

    p.setBrush(QColor(250, 250, 246));
    p.drawPolygon(QPolygonF({QPointF(cx - 17, 147), QPointF(cx + 17, 147), QPointF(cx + 13, 176),
                             QPointF(cx, 196), QPointF(cx - 13, 176)}));
    p.setBrush(skinShade);
    p.drawPolygon(QPolygonF({QPointF(cx - 13, 150), QPointF(cx + 13, 150), QPointF(cx, 172)}));
    p.setBrush(QColor(226, 230, 236));
    p.drawPolygon(QPolygonF({QPointF(cx - 17, 147), QPointF(cx - 4, 168), QPointF(cx - 22, 162)}));
    p.drawPolygon(QPolygonF({QPointF(cx + 17, 147), QPointF(cx + 4, 168), QPointF(cx + 22, 162)}));

    // Lapels.
    p.setBrush(QColor(40, 60, 92));
    p.drawPolygon(QPolygonF({QPointF(cx - 22, 152), QPointF(cx - 4, 200), QPointF(cx - 12, 223),
                             QPointF(cx - 30, 223), QPointF(cx - 34, 168)}));
    p.drawPolygon(QPolygonF({QPointF(cx + 22, 152), QPointF(cx + 4, 200), QPointF(cx + 12, 223),
                             QPointF(cx + 30, 223), QPointF(cx + 34, 168)}));
    p.setPen(QPen(QColor(80, 110, 150), 1.0));
    p.drawLine(QPointF(cx - 22, 152), QPointF(cx - 4, 200));
    p.drawLine(QPointF(cx + 22, 152), QPointF(cx + 4, 200));
    p.setPen(Qt::NoPen);

    // Pen clipped in the breast pocket: the pocket is painted over its lower end.
    p.setBrush(QColor(214, 60, 52));
    p.drawRoundedRect(QRectF(cx + 44, 180, 4, 16), 1.5, 1.5);
    p.setBrush(cloth);
    p.drawRect(QRectF(cx + 38, 190, 22, 10));
    p.setPen(QPen(QColor(25, 40, 62), 1.2));
    p.drawLine(QPointF(cx + 38, 190), QPointF(cx + 60, 190));
    p.setPen(Qt::NoPen);

    // Ears.
    p.setBrush(skin);
    p.drawEllipse(QPointF(cx - 31, 96), 6.5, 9.5);
    p.drawEllipse(QPointF(cx + 31, 96), 6.5, 9.5);
    p.setBrush(skinShade);
    p.drawEllipse(QPointF(cx - 31, 97), 3.0, 5.0);
    p.drawEllipse(QPointF(cx + 31, 97), 3.0, 5.0);

    // Face.
    QRadialGradient faceLight(QPointF(cx - 8, 86), 46);
    faceLight.setColorAt(0.0, QColor(246, 210, 178));
    faceLight.setColorAt(1.0, skin);
    p.setBrush(faceLight);
    QPainterPath face;
    face.moveTo(cx - 31, 78);
    face.cubicTo(cx - 33, 108, cx - 22, 130, cx, 133);
    face.cubicTo(cx + 22, 130, cx + 33, 108, cx + 31, 78);
    face.cubicTo(cx + 28, 60, cx - 28, 60, cx - 31, 78);
    p.drawPath(face);

    // Hair showing under the hat.
    p.setBrush(QColor(104, 66, 42));
    QPainterPath hair;
    hair.moveTo(cx - 33, 70);
    hair.lineTo(cx - 33, 94);
    hair.cubicTo(cx - 30, 88, cx - 28, 80, cx - 24, 74);
    hair.lineTo(cx + 24, 74);
    hair.cubicTo(cx + 28, 80, cx + 30, 88, cx + 33, 94);
    hair.lineTo(cx + 33, 70);
    hair.closeSubpath();
    p.drawPath(hair);

    // Cheeks.
    p.setBrush(QColor(236, 140, 130, 70));
    p.drawEllipse(QPointF(cx - 19, 108), 6.5, 4.5);
    p.drawEllipse(QPointF(cx + 19, 108), 6.5, 4.5);

    // Eyes with a highlight, and eyebrows.
    p.setBrush(QColor(48, 36, 30));
    p.drawEllipse(QPointF(cx - 12, 96), 3.4, 4.2);
    p.drawEllipse(QPointF(cx + 12, 96), 3.4, 4.2);
    p.setBrush(kWhite);
    p.drawEllipse(QPointF(cx - 11, 94.6), 1.1, 1.1);
    p.drawEllipse(QPointF(cx + 13, 94.6), 1.1, 1.1);

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(96, 62, 40), 2.2, Qt::SolidLine, Qt::RoundCap));
    QPainterPath brows;
    brows.moveTo(cx - 18, 88);
    brows.quadTo(cx - 12, 84, cx - 6, 87);
    brows.moveTo(cx + 6, 87);
    brows.quadTo(cx + 12, 84, cx + 18, 88);
    p.drawPath(brows);

    // Nose and smile.
    p.setPen(QPen(skinShade.darker(115), 1.8, Qt::SolidLine, Qt::RoundCap));
    QPainterPath nose;
    nose.moveTo(cx + 1, 99);
    nose.quadTo(cx + 4, 108, cx - 1, 110);
    p.drawPath(nose);

    p.setPen(QPen(outline, 2.0, Qt::SolidLine, Qt::RoundCap));
    QPainterPath smile;
    smile.moveTo(cx - 11, 116);
    smile.quadTo(cx, 125, cx + 11, 116);
    p.drawPath(smile);
    p.setPen(Qt::NoPen);

    // Hard hat: dome, centre ridge, brim.
    QLinearGradient hatShade(cx - 38, 0, cx + 38, 0);
    hatShade.setColorAt(0.0, QColor(255, 214, 70));
    hatShade.setColorAt(0.6, QColor(246, 190, 30));
    hatShade.setColorAt(1.0, QColor(214, 152, 16));
    p.setBrush(hatShade);
    QPainterPath dome;
    dome.moveTo(cx - 37, 74);
    dome.cubicTo(cx - 38, 40, cx - 18, 30, cx, 30);
    dome.cubicTo(cx + 18, 30, cx + 38, 40, cx + 37, 74);
    dome.closeSubpath();
    p.drawPath(dome);

    p.setBrush(QColor(255, 226, 110));
    QPainterPath ridge;
    ridge.moveTo(cx - 6, 74);
    ridge.lineTo(cx - 5, 34);
    ridge.quadTo(cx, 29, cx + 5, 34);
    ridge.lineTo(cx + 6, 74);
    ridge.closeSubpath();
    p.drawPath(ridge);

    p.setBrush(QColor(255, 244, 196, 150));
    p.drawEllipse(QPointF(cx - 20, 46), 5.0, 8.0);

    p.setBrush(QColor(230, 168, 20));
    p.drawRoundedRect(QRectF(cx - 45, 70, 90, 8), 4.0, 4.0);
    p.setBrush(QColor(196, 136, 10));
    p.drawRect(QRectF(cx - 40, 76, 80, 2));
    return image;
}

bool writePng(const QImage& image, const QString& path)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        std::fprintf(stderr, "cannot create folder for %s\n", qPrintable(path));
        return false;
    }
    QImageWriter writer(path, "png");
    if (!writer.write(image.convertToFormat(QImage::Format_RGB888))) {
        std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(path),
                     qPrintable(writer.errorString()));
        return false;
    }
    return true;
}

constexpr std::array<int, 7> kThemeIconSizes{16, 24, 32, 48, 64, 128, 256};

} // namespace

int main(int argc, char* argv[])
{
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));

    bool ok = writePng(stavora::symbols::supportBitmap(stavora::symbols::fixedEnd),
                       out.filePath(QStringLiteral("fixed_end.png")));
    ok = writePng(stavora::symbols::supportBitmap(stavora::symbols::simpleEnd),
                  out.filePath(QStringLiteral("simple_end.png"))) &&
         ok;
    ok = writePng(makeColumnIcon(), out.filePath(QStringLiteral("column_icon.png"))) && ok;
    ok = writePng(makeAboutPicture(), out.filePath(QStringLiteral("about_picture.png"))) && ok;
    for (int size : kThemeIconSizes) {
        const QString name = QStringLiteral("icons/hicolor/%1x%1/apps/stavora.png").arg(size);
        ok = writePng(makeThemeIcon(size), out.filePath(name)) && ok;
    }
    return ok ? 0 : 1;
}
