// A caption's kept lines paint the very pixels QPainter::drawText paints for the same text, box
// and flags, whatever the font, and follow a change of any of them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "windows/forms/caption_layout.h"
#include "windows/qt/caption_lines.h"

namespace obrisk {
namespace {

struct Case {
    const char* name;
    QString text;
    QSize box;
    int flags;
    qreal points;
    bool bold;
    qreal closeUp;  // letter spacing taken away, in pixels
};

QFont fontOf(const Case& c) {
    QFont f = QApplication::font();
    f.setPointSizeF(c.points);
    f.setBold(c.bold);
    if (c.closeUp > 0) f.setLetterSpacing(QFont::AbsoluteSpacing, -c.closeUp);
    return f;
}

// The case painted on a button's grey, by drawText or by `lines`, at `offset` in a bigger image.
QImage painted(const Case& c, CaptionLines* lines, QPoint offset = {3, 2}) {
    QImage image(c.box + QSize(8, 6), QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(239, 239, 239));
    QPainter p(&image);
    p.setFont(fontOf(c));
    p.setPen(Qt::black);
    const QRectF area(QRect(offset, c.box));
    if (lines) {
        lines->draw(p, area, c.flags, c.text);
    } else {
        p.drawText(area, c.flags, c.text);
    }
    return image;
}

const int kCentred = Qt::AlignCenter | Qt::TextWordWrap;
const Case kCases[] = {
    {"stacked, as LAUNCH! in its narrow button",
     QString::fromStdString(forms::StackedCaption("LAUNCH!")),
     {13, 111},
     kCentred,
     9,
     false,
     0},
    {"stacked and bold",
     QString::fromStdString(forms::StackedCaption("LAUNCH!")),
     {13, 111},
     kCentred,
     12,
     true,
     0},
    {"words wrapped", "View Obrisk Bot Readme.txt", {89, 31}, kCentred, 9, false, 0},
    {"words wrapped, letters closed up",
     "View Obrisk Bot Readme.txt",
     {81, 31},
     kCentred,
     9,
     false,
     0.7},
    {"one line", "Edit bots.cfg", {120, 23}, kCentred, 9, false, 0},
    {"too long for the box, clipped",
     "Edit a very long caption that cannot fit in here",
     {40, 20},
     kCentred,
     10,
     false,
     0},
    {"a line break of its own", "Close on\nLaunch", {70, 40}, kCentred, 9, false, 0},
    {"top left",
     "Remember the options",
     {60, 40},
     Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
     9,
     false,
     0},
    {"bottom",
     "Remember the options",
     {60, 40},
     Qt::AlignHCenter | Qt::AlignBottom | Qt::TextWordWrap,
     9,
     false,
     0},
    {"drawn by drawText: right-aligned",
     "Set",
     {40, 20},
     Qt::AlignRight | Qt::AlignVCenter | Qt::TextWordWrap,
     9,
     false,
     0},
    {"drawn by drawText: a tab", "a\tb", {40, 20}, kCentred, 9, false, 0},
};

TEST(CaptionLines, PaintAsDrawTextDoes) {
    for (const Case& c : kCases) {
        CaptionLines lines;
        const QImage expected = painted(c, nullptr);
        EXPECT_EQ(painted(c, &lines), expected) << c.name;
        EXPECT_EQ(painted(c, &lines), expected) << c.name << ", painted again";
    }
}

TEST(CaptionLines, FollowAChangedTextBoxOrFont) {
    CaptionLines lines;
    Case c = kCases[2];
    (void)painted(c, &lines);
    EXPECT_EQ(painted(c, &lines, {5, 1}), painted(c, nullptr, {5, 1})) << "moved";
    c.box = {60, 40};
    EXPECT_EQ(painted(c, &lines), painted(c, nullptr)) << "resized";
    c.text = "Edit Maps.txt";
    EXPECT_EQ(painted(c, &lines), painted(c, nullptr)) << "another text";
    c.bold = true;
    EXPECT_EQ(painted(c, &lines), painted(c, nullptr)) << "another font";
    c.flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    EXPECT_EQ(painted(c, &lines), painted(c, nullptr)) << "other flags";
}

}  // namespace
}  // namespace obrisk
