/*
 * Checks the arithmetic that fits a video picture onto a screen, using tables of sizes and points
 * and no window. One table pairs a video and a screen with the size to draw, or with none. The
 * other builds a ScaledPicture, takes a clicked screen point to the picture and, where it lands on
 * the picture, takes it back again. An empty optional stands for a point in the bars.
 */
#include "scaled_picture.h"

#include <QTest>

Q_DECLARE_METATYPE(std::optional<QPointF>)
Q_DECLARE_METATYPE(std::optional<QSize>)

class TestScaledPicture : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QTest pairs the slots by name: the one ending in _data fills the table, and its namesake
    // runs once for each row, so rename both together.
    void drawn_size_data();
    void drawn_size();
    void mapping_data();
    void mapping();
};

void TestScaledPicture::drawn_size_data()
{
    QTest::addColumn<QSize>("video");
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<std::optional<QSize>>("drawn");
    QTest::newRow("720p on 1080p")
        << QSize(1280, 720) << QSize(1920, 1080) << std::optional(QSize(1280, 720));
    QTest::newRow("1080p on 1080p")
        << QSize(1920, 1080) << QSize(1920, 1080) << std::optional<QSize>();
    // 1920 / 1760 is about 1.09, too little enlargement for a drawn size to be given, while the
    // 1.5 of the first row is enough.
    QTest::newRow("a little larger")
        << QSize(1760, 990) << QSize(1920, 1080) << std::optional<QSize>();
    // The height of 720 stays and the width takes the screen's proportions: 720 x 1920 / 1080 =
    // 1280.
    QTest::newRow("4:3 in the screen's proportions")
        << QSize(960, 720) << QSize(1920, 1080) << std::optional(QSize(1280, 720));
    QTest::newRow("720p on a 4K screen of ratio 2")
        << QSize(1280, 720) << QSize(3840, 2160) << std::optional(QSize(1280, 720));
    QTest::newRow("no video yet") << QSize() << QSize(1920, 1080) << std::optional<QSize>();
}

void TestScaledPicture::drawn_size()
{
    QFETCH(QSize, video);
    QFETCH(QSize, screen);
    QFETCH(std::optional<QSize>, drawn);
    QCOMPARE(ScaledPicture::drawn_size(video, screen), drawn);
}

void TestScaledPicture::mapping_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QPointF>("clicked");
    QTest::addColumn<std::optional<QPointF>>("reached");
    const QSize hd(1280, 720);
    const QSize full_hd(1920, 1080);
    QTest::newRow("middle") << hd << full_hd << 1.0 << QPointF(960, 540)
                            << std::optional(QPointF(640, 360));
    QTest::newRow("corner") << hd << full_hd << 1.0 << QPointF(0, 0)
                            << std::optional(QPointF(0, 0));
    // 4:3 at 1440 x 1080 from x 240: bars left and right.
    QTest::newRow("pillarbox") << QSize(960, 720) << full_hd << 1.0 << QPointF(1320, 540)
                               << std::optional(QPointF(720, 360));
    QTest::newRow("pillarbox bar")
        << QSize(960, 720) << full_hd << 1.0 << QPointF(100, 540) << std::optional<QPointF>();
    // The picture runs from x 240 to 240 + 1440 = 1680, and that right edge already counts as bar.
    QTest::newRow("right of the pillarbox")
        << QSize(960, 720) << full_hd << 1.0 << QPointF(1680, 540) << std::optional<QPointF>();
    // 2.4:1 at 1920 x 800 from y 140: bars above and below.
    QTest::newRow("letterbox") << QSize(1920, 800) << full_hd << 1.0 << QPointF(480, 340)
                               << std::optional(QPointF(480, 200));
    QTest::newRow("letterbox bar")
        << QSize(1920, 800) << full_hd << 1.0 << QPointF(960, 1000) << std::optional<QPointF>();
    // Ratio 2: a screen of 1920 x 1080 logical pixels, 3840 x 2160 device
    // ones, over a picture of 1280 x 720 device pixels, 640 x 360 logical.
    QTest::newRow("ratio 2") << hd << QSize(3840, 2160) << 2.0 << QPointF(960, 540)
                             << std::optional(QPointF(320, 180));
    // In logical pixels the picture is 480 x 360, enlarged 3 times to 1440 x 1080 from x 240:
    // (1320 - 240) / 3 = 360 and 540 / 3 = 180.
    QTest::newRow("ratio 2 pillarbox") << QSize(960, 720) << QSize(3840, 2160) << 2.0
                                       << QPointF(1320, 540) << std::optional(QPointF(360, 180));
    QTest::newRow("ratio 2 pillarbox bar") << QSize(960, 720) << QSize(3840, 2160) << 2.0
                                           << QPointF(200, 540) << std::optional<QPointF>();
}

void TestScaledPicture::mapping()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, screen);
    QFETCH(qreal, ratio);
    QFETCH(QPointF, clicked);
    QFETCH(std::optional<QPointF>, reached);
    const ScaledPicture scaled(picture, screen, ratio);
    // QCOMPARE leaves the method on a mismatch, so the way back is tried only from a point that
    // was right.
    QCOMPARE(scaled.to_picture(clicked), reached);
    // Where the page opens what it opens at that point is where it was clicked.
    if (reached)
        QCOMPARE(scaled.to_screen(*reached), clicked);
}

QTEST_APPLESS_MAIN(TestScaledPicture)
#include "tst_scaled_picture.moc"
