/*
 * Decodes a JPEG held in memory into a QImage, or returns false with a sentence for the user.
 * Control runs from loadJpegFile to decodeJpeg, which calls decodeInto and on failure turns its
 * code into text with failureSentence. Errors raised inside libjpeg do not return: errorExit
 * stores the text and code, then jumps back to the setjmp in decodeInto, which frees the decoder.
 * Because that jump skips destructors, the QImage and the message buffer belong to decodeJpeg, one
 * frame further out.
 */
#include "jpeg.h"

#include <QFile>

#include <csetjmp>
#include <cstdio>
#include <cstring>

extern "C" {
#include <jerror.h>
#include <jpeglib.h>
}

namespace ui {

namespace {

// Largest picture decoded (pixels), against damaged headers.
constexpr qint64 kMaxPixels = 64LL * 1024 * 1024;

// pub has to stay the first member: libjpeg holds a pointer to it alone, and errorExit casts that
// pointer back to the whole struct.
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    int code;  // the library's message code, or kTooLarge
};

// The declared size is refused; the message is then the sentence itself.
constexpr int kTooLarge = -1;

void errorExit(j_common_ptr cinfo)
{
    auto *err = reinterpret_cast<ErrorManager *>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    err->code = cinfo->err->msg_code;
    // libjpeg does not expect error_exit to return, so control must leave by the jump. The frame
    // of decodeInto is still live here, since errors arise inside calls it makes.
    std::longjmp(err->jump, 1);
}

// Warnings that mean damaged picture data end the decode as errors; others
// (extraneous bytes between markers, unknown JFIF versions) are ignored.
void emitMessage(j_common_ptr cinfo, int level)
{
    // libjpeg passes -1 for a warning and 0 or more for trace messages, which are dropped.
    if (level >= 0)
        return;
    switch (cinfo->err->msg_code) {
    case JWRN_HIT_MARKER:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_JPEG_EOF:
    case JWRN_MUST_RESYNC:
    case JWRN_NOT_SEQUENTIAL:
    case JWRN_BOGUS_PROGRESSION:
    case JWRN_TOO_MUCH_DATA:
        // The warning's own code travels on as the error code, which is how JWRN_JPEG_EOF reaches
        // its case in failureSentence.
        errorExit(cinfo);
        break;
    default:
        break;
    }
}

// The library's default would print to stderr; failureSentence logs the text instead.
void outputMessage(j_common_ptr) {}

// Source over a byte array; the end of the data is an error.
struct Source {
    jpeg_source_mgr pub;
    const JOCTET *data;
    size_t size;
};

// Nothing to prepare: decodeInto sets the read pointer and the byte count itself.
void initSource(j_decompress_ptr) {}

// All the bytes are handed over at the start, so a request for more means the data ended early.
// ERREXIT jumps away; the return satisfies the signature.
boolean fillInputBuffer(j_decompress_ptr cinfo)
{
    ERREXIT(cinfo, JERR_INPUT_EOF);
    return FALSE;
}

void skipInputData(j_decompress_ptr cinfo, long count)
{
    if (count <= 0)
        return;
    jpeg_source_mgr *src = cinfo->src;
    // Tested before the subtraction because bytes_in_buffer is unsigned and would wrap: skipping
    // 500 bytes with 200 left ends the decode as incomplete data.
    if (static_cast<size_t>(count) > src->bytes_in_buffer)
        ERREXIT(cinfo, JERR_INPUT_EOF);
    src->next_input_byte += count;
    src->bytes_in_buffer -= size_t(count);
}

void termSource(j_decompress_ptr) {}

// The decode proper: only trivially destructible locals live here, since an
// error jumps back to the setjmp below.
bool decodeInto(const QByteArray &data, QImage *out, char *message, int *code)
{
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    Source src;
    // jpeg_std_error fills in every handler, format_message among them, so the three replacements
    // must come after it.
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = errorExit;
    err.pub.emit_message = emitMessage;
    err.pub.output_message = outputMessage;
    err.message[0] = 0;
    err.code = 0;

    // Returns 0 when first passed and nonzero after a jump. It must precede the first library call
    // that can fail. The text is copied out because err dies with this frame; message needs room
    // for JMSG_LENGTH_MAX bytes.
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        std::memcpy(message, err.message, JMSG_LENGTH_MAX);
        *code = err.code;
        return false;
    }

    // Creating the decoder clears cinfo except for its err pointer, so err is set before this call
    // and src after it.
    jpeg_create_decompress(&cinfo);
    src.pub.init_source = initSource;
    src.pub.fill_input_buffer = fillInputBuffer;
    src.pub.skip_input_data = skipInputData;
    src.pub.resync_to_restart = jpeg_resync_to_restart;
    src.pub.term_source = termSource;
    src.pub.next_input_byte = reinterpret_cast<const JOCTET *>(data.constData());
    src.pub.bytes_in_buffer = size_t(data.size());
    cinfo.src = &src.pub;

    jpeg_read_header(&cinfo, TRUE);
    // libjpeg turns YCCK into CMYK but neither of them into RGB, so both are read as CMYK and
    // converted in the row loop.
    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    const bool gray = cinfo.jpeg_color_space == JCS_GRAYSCALE;
    cinfo.out_color_space = cmyk ? JCS_CMYK : gray ? JCS_GRAYSCALE : JCS_RGB;
    // The declared size is checked before anything is allocated for it (a
    // progressive picture's coefficients are held whole).
    jpeg_calc_output_dimensions(&cinfo);
    const qint64 w = cinfo.output_width;
    const qint64 h = cinfo.output_height;
    // The limit is 67,108,864 pixels: 8192 × 8192 just passes, 8193 × 8192 is refused. The
    // products are formed in 64 bits, as large sides would overflow an int.
    if (w <= 0 || h <= 0 || w * h > kMaxPixels
        || qint64(cinfo.image_width) * qint64(cinfo.image_height) > kMaxPixels) {
        std::snprintf(err.message, sizeof err.message, "图片尺寸过大：%lld × %lld",
                      static_cast<long long>(cinfo.image_width), static_cast<long long>(cinfo.image_height));
        err.code = kTooLarge;
        // Leaves the same way as a library error, so the cleanup at setjmp runs for it too.
        std::longjmp(err.jump, 1);
    }
    jpeg_start_decompress(&cinfo);
    *out = QImage(int(w), int(h), gray ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    if (out->isNull()) {
        std::snprintf(err.message, sizeof err.message, "图片所需内存不足");
        std::longjmp(err.jump, 1);
    }
    const int comps = cinfo.output_components;
    // One row of samples from the image pool, which the library releases itself.
    JSAMPARRAY buffer = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo),
                                                   JPOOL_IMAGE, JDIMENSION(w * comps), 1);
    const bool inverted = cinfo.saw_Adobe_marker;
    while (cinfo.output_scanline < cinfo.output_height) {
        // Read before the call below, which advances output_scanline.
        const int y = int(cinfo.output_scanline);
        jpeg_read_scanlines(&cinfo, buffer, 1);
        uchar *line = out->scanLine(y);
        const JSAMPLE *p = buffer[0];
        if (gray) {
            // Copied row by row through scanLine, since QImage pads its rows to four bytes.
            std::memcpy(line, p, size_t(w));
            continue;
        }
        auto *px = reinterpret_cast<QRgb *>(line);
        for (qint64 x = 0; x < w; ++x, p += comps) {
            if (cmyk) {
                // Adobe writes inverted CMYK.
                const int k = inverted ? p[3] : 255 - p[3];
                // From here 255 means no ink. With k = 128, c = 255 gives red 255 * 128 / 255 =
                // 128 and m = 128 gives green 64.
                const int c = inverted ? p[0] : 255 - p[0];
                const int m = inverted ? p[1] : 255 - p[1];
                const int yy = inverted ? p[2] : 255 - p[2];
                px[x] = qRgb(c * k / 255, m * k / 255, yy * k / 255);
            } else {
                px[x] = qRgb(p[0], p[1], p[2]);
            }
        }
    }
    // Reads on to the end marker, so data cut off after the last row can still fail here.
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

// The sentence for a decode that failed; the library's own text is logged.
QString failureSentence(int code, const char *message)
{
    if (code == kTooLarge)
        return QString::fromUtf8(message);
    qWarning("jpeg: %s", message);
    switch (code) {
    case JERR_NO_SOI:
    case JERR_SOI_DUPLICATE:
        return QString::fromUtf8("文件的内容不是图片，或与扩展名所示的格式不符。");
    case JERR_INPUT_EMPTY:
    case JERR_INPUT_EOF:
    case JWRN_JPEG_EOF:
        return QString::fromUtf8("图片文件不完整，数据在中途断了。");
    case JERR_OUT_OF_MEMORY:
        return QString::fromUtf8("内存不足，无法显示图片。");
    default:
        return QString::fromUtf8("图片数据已损坏，无法显示。");
    }
}

} // namespace

// Either pointer may be null. Failure leaves a null image, never a half-filled one; success clears
// the error text.
bool decodeJpeg(const QByteArray &data, QImage *image, QString *error)
{
    if (data.isEmpty()) {
        if (image)
            *image = QImage();
        if (error)
            *error = QString::fromUtf8("文件是空的，其中没有图片。");
        return false;
    }
    QImage result;
    char message[JMSG_LENGTH_MAX] = {0};
    int code = 0;
    const bool ok = decodeInto(data, &result, message, &code);
    if (image)
        *image = ok ? std::move(result) : QImage();
    if (error)
        *error = ok ? QString() : failureSentence(code, message);
    return ok;
}

// An empty file opens normally and gets its sentence from decodeJpeg.
bool loadJpegFile(const QString &path, QImage *image, QString *error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QString::fromUtf8("无法打开文件 %1").arg(path);
        if (image)
            *image = QImage();
        return false;
    }
    return decodeJpeg(f.readAll(), image, error);
}

} // namespace ui
