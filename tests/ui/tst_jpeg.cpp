// JPEG decoding through libjpeg: good pictures decode; truncated, damaged
// and foreign data give an error instead of ending the process.
#include "ui/jpeg.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
extern "C" {
#include <jpeglib.h>
}

namespace {

// A w x h picture: left half red, right half blue (gray: dark and light).
QByteArray encode(int w, int h, bool gray, bool progressive = false)
{
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    // The error manager must be in place before jpeg_create_compress, which already reports its
    // own failures through it.
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    // With a null buffer and size 0, jpeg_mem_dest allocates the memory itself and enlarges it as
    // needed; the caller has to free it.
    unsigned char *out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &out, &size);
    c.image_width = JDIMENSION(w);
    c.image_height = JDIMENSION(h);
    c.input_components = gray ? 1 : 3;
    c.in_color_space = gray ? JCS_GRAYSCALE : JCS_RGB;
    // The defaults depend on in_color_space, so that is set first. Quality and progression come
    // afterwards, since this call would overwrite them.
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 95, TRUE);
    if (progressive)
        jpeg_simple_progression(&c);
    jpeg_start_compress(&c, TRUE);
    // One row serves the whole picture, because the colour depends on x alone.
    std::vector<JSAMPLE> row(size_t(w) * size_t(c.input_components));
    for (int x = 0; x < w; ++x) {
        const bool left = x < w / 2;
        if (gray) {
            row[size_t(x)] = left ? 40 : 220;
        } else {
            // Three samples per pixel in the order red, green, blue: pixel 2 takes indexes 6, 7
            // and 8.
            row[size_t(x) * 3] = left ? 220 : 20;
            row[size_t(x) * 3 + 1] = 20;
            row[size_t(x) * 3 + 2] = left ? 20 : 220;
        }
    }
    // jpeg_write_scanlines advances next_scanline. All rows must be written before
    // jpeg_finish_compress, which otherwise reports an error.
    while (c.next_scanline < c.image_height) {
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&c, &r, 1);
    }
    jpeg_finish_compress(&c);
    // Copies the bytes, so the library's buffer can be freed below. The pointer and size are final
    // only after jpeg_finish_compress.
    QByteArray data(reinterpret_cast<const char *>(out), int(size));
    jpeg_destroy_compress(&c);
    // jpeg_destroy_compress does not release the buffer made for jpeg_mem_dest.
    std::free(out);
    return data;
}

int indexOf(const QByteArray &data, const char *marker)
{
    // The explicit length takes exactly two bytes of the marker. The result is the first match, or
    // -1 when there is none.
    return data.indexOf(QByteArray(marker, 2));
}

bool near(int a, int b)
{
    // JPEG is lossy, so colours come back slightly changed: 210 passes for 220, while 207 is 13
    // away and fails.
    return qAbs(a - b) <= 12;
}

} // namespace

class TestJpeg : public QObject {
    Q_OBJECT
private slots:
    void good_data()
    {
        QTest::addColumn<bool>("gray");
        QTest::newRow("colour") << false;
        QTest::newRow("grayscale") << true;
    }
    void good()
    {
        QFETCH(bool, gray);
        QImage img;
        // Old text in the variable shows that a successful decode clears it.
        QString error = QStringLiteral("stale");
        QVERIFY(ui::decodeJpeg(encode(64, 48, gray), &img, &error));
        QVERIFY(error.isEmpty());
        QCOMPARE(img.size(), QSize(64, 48));
        // Both points lie well away from the colour edge at x = 32, where compression could mix
        // the halves.
        const QColor l = img.pixelColor(8, 24), r = img.pixelColor(56, 24);
        if (gray) {
            QVERIFY(near(l.red(), 40) && near(r.red(), 220));
        } else {
            QVERIFY(near(l.red(), 220) && near(l.green(), 20) && near(l.blue(), 20));
            QVERIFY(near(r.red(), 20) && near(r.blue(), 220));
        }
    }

    void bad_data()
    {
        QTest::addColumn<QByteArray>("data");
        // The reason the person reads, in Chinese; the library's English
        // goes to the log.
        QTest::addColumn<QString>("reason");
        const QString cut = QStringLiteral("图片文件不完整，数据在中途断了。");
        const QString damagedData = QStringLiteral("图片数据已损坏，无法显示。");
        const QByteArray good = encode(64, 48, false);
        const int sos = indexOf(good, "\xFF\xDA");
        // Also stops at -1, so the offsets below are not computed from a marker that was not
        // found.
        QVERIFY(sos > 0);
        QTest::newRow("empty") << QByteArray() << QStringLiteral("文件是空的，其中没有图片。");
        // The length is 24: the 8 bytes of the PNG signature and 16 filler characters.
        QTest::newRow("not a JPEG") << QByteArray("\x89PNG\r\n\x1a\n0000000000000000", 24)
                                    << QStringLiteral("文件的内容不是图片，或与扩展名所示的格式不符。");
        // Cuts just before the start-of-scan marker, so the frame header with the size is there
        // but no picture data.
        QTest::newRow("header only") << good.left(sos) << cut;
        // Keeps half of what follows the marker's position: with sos at 600 and 1000 bytes in all,
        // the cut falls at 800.
        QTest::newRow("truncated in the picture data") << good.left(sos + (good.size() - sos) / 2) << cut;
        // Drops only the two-byte end marker; the picture data is whole, yet the file must still
        // count as cut off.
        QTest::newRow("end marker missing") << good.left(good.size() - 2) << cut;
        QByteArray damaged = good;
        // The offset of 40 leaves the scan header intact, so the damage falls in the compressed
        // data.
        for (int i = sos + 40; i < sos + 80; ++i)
            damaged[i] = char(0xFF);
        damaged[sos + 80] = char(0xD3);  // a restart marker where none belongs
        QTest::newRow("damaged picture data") << damaged << damagedData;
        // A header that claims a picture far too large to hold.
        QByteArray huge = good;
        const int sof = indexOf(huge, "\xFF\xC0");
        QVERIFY(sof > 0);
        // After the marker come two length bytes and one precision byte, then height and width,
        // high byte first: 0x7F00 is 127 * 256 = 32512.
        huge[sof + 5] = char(0x7F);  // 32512 x 32512
        huge[sof + 6] = char(0x00);
        huge[sof + 7] = char(0x7F);
        huge[sof + 8] = char(0x00);
        QTest::newRow("huge dimensions") << huge << QStringLiteral("图片尺寸过大：32512 × 32512");
    }

    void declaredSizeCheckedFirst_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QByteArray>("marker");
        QTest::newRow("baseline") << encode(64, 48, false) << QByteArray("\xFF\xC0");
        // A progressive picture's coefficients would be allocated whole when
        // the decompression starts.
        QTest::newRow("progressive") << encode(64, 48, false, true) << QByteArray("\xFF\xC2");
    }
    void declaredSizeCheckedFirst()
    {
        QFETCH(QByteArray, data);
        QFETCH(QByteArray, marker);
        const int sof = indexOf(data, marker.constData());
        QVERIFY(sof > 0);
        // 0xEA60 is 234 * 256 + 96 = 60000. That is still within libjpeg's own limit of 65500, so
        // the refusal has to come from decodeJpeg.
        data[sof + 5] = char(0xEA);  // 60000 x 60000
        data[sof + 6] = char(0x60);
        data[sof + 7] = char(0xEA);
        data[sof + 8] = char(0x60);
        QImage img;
        QString error;
        QVERIFY(!ui::decodeJpeg(data, &img, &error));
        QVERIFY(img.isNull());
        QVERIFY2(error.contains(QStringLiteral("60000")), qPrintable(error));
    }
    void bad()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, reason);
        // Starts as a real picture, so the null check below shows that a failed decode clears the
        // caller's image.
        QImage img(4, 4, QImage::Format_RGB32);
        QString error;
        QVERIFY(!ui::decodeJpeg(data, &img, &error));
        QCOMPARE(error, reason);
        QVERIFY(img.isNull());
    }

    void files()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QByteArray good = encode(32, 32, false);
        // The QFile closes when the lambda returns, so the bytes are on disk before a file is
        // loaded.
        auto write = [&](const char *name, const QByteArray &bytes) {
            QFile f(dir.filePath(QString::fromLatin1(name)));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        };
        write("good.jpg", good);
        // Half the file may end in the header or in the picture data, so the check below asks only
        // for some reason.
        write("cut.jpg", good.left(good.size() / 2));
        write("text.jpg", "这不是图片");
        QImage img;
        QString error;
        QVERIFY(ui::loadJpegFile(dir.filePath(QStringLiteral("good.jpg")), &img, &error));
        QCOMPARE(img.size(), QSize(32, 32));
        QVERIFY(!ui::loadJpegFile(dir.filePath(QStringLiteral("cut.jpg")), &img, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!ui::loadJpegFile(dir.filePath(QStringLiteral("text.jpg")), &img, &error));
        QCOMPARE(error, QStringLiteral("文件的内容不是图片，或与扩展名所示的格式不符。"));
        // A file that cannot be opened is reported by name, unlike the failures about content
        // above.
        QVERIFY(!ui::loadJpegFile(dir.filePath(QStringLiteral("missing.jpg")), &img, &error));
        QVERIFY(error.contains(QStringLiteral("missing.jpg")));
    }
};

QTEST_MAIN(TestJpeg)
#include "tst_jpeg.moc"
