/*
 * Starts an Xvnc process for a test and talks to it over one xcb connection, which the drawing and
 * reading methods share. Drawing calls flush their requests without waiting for an answer, while
 * reading calls wait for a reply and throw if there is none. The free functions paint reproducible
 * slides, measure how far two pictures differ, and rerun the current test in a child process with
 * a desktop of its own.
 */
#include "support/XDesktop.h"

#include "foundation/Settings.h"
#include "support/Environment.h"

#include <QCoreApplication>
#include <QPainter>
#include <QRandomGenerator>
#include <QTcpServer>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/prctl.h>
#include <xcb/xcb.h>

namespace mirvala::test {
namespace {

constexpr int TIME_LIMIT_MS = 60'000;

/// XDesktop::PASSWORD in the scrambled form of a VNC password file.
constexpr char STORED_PASSWORD[] = "ee99ede6f4a47152";

// xcb replies are allocated with malloc and belong to the caller, hence std::free as the deleter.
// A null reply becomes an exception, so callers may dereference the result at once.
template <class Reply>
auto owned(Reply* reply)
{
    if (!reply)
        throw std::runtime_error("the X server did not answer");
    return std::unique_ptr<Reply, decltype(&std::free)>(reply, std::free);
}

// Listening without a port number lets the system choose one. The probe closes on return, which
// releases the port for Xvnc to bind.
quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

} // namespace

XDesktop::XDesktop(QSize size, Security security)
{
    settings().rfbPort = freePort();
    // Runs in the child before Xvnc is loaded. The kernel then sends Xvnc SIGTERM when the thread
    // that started it dies, so a crashed test, which skips the destructor, leaves no server
    // behind.
    m_server.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    // With "-displayfd 1" the server picks a free display number itself and writes it to its
    // standard output, where the loop below waits for it.
    m_server.start("Xvnc", {"-displayfd", "1", "-geometry", QString("%1x%2").arg(size.width()).arg(size.height()),
                            "-depth", "24", "-nolisten", "tcp", "-localhost", "-UseBlacklist=0", "-desktop", "Lesson",
                            "-rfbport", QString::number(settings().rfbPort), "-SecurityTypes",
                            security == Open ? "None" : "VncAuth", "-Password", STORED_PASSWORD});
    while (!m_server.canReadLine()) {
        if (!m_server.waitForReadyRead(TIME_LIMIT_MS))
            throw std::runtime_error("Xvnc did not start: " + m_server.readAllStandardError().toStdString());
    }

    // The line "7" becomes ":7".
    m_display = ':' + m_server.readLine().trimmed();
    m_connection = xcb_connect(qPrintable(m_display), nullptr);
    if (xcb_connection_has_error(m_connection))
        throw std::runtime_error("cannot open the display of Xvnc");
    m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    m_graphics = xcb_generate_id(m_connection);
    xcb_create_gc(m_connection, m_graphics, m_root, 0, nullptr);
    // Nothing else is on the desktop, so every press lands on the root.
    const quint32 events = XCB_EVENT_MASK_BUTTON_PRESS;
    xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &events);
    xcb_flush(m_connection);
}

XDesktop::~XDesktop()
{
    // The connection closes first, while the server still runs.
    xcb_disconnect(m_connection);
    m_server.terminate();
    m_server.waitForFinished(TIME_LIMIT_MS);
}

void XDesktop::draw(const QImage& picture, QPoint position)
{
    // Four bytes a pixel, as the server expects for depth 24, so rows follow each other without
    // padding.
    const QImage pixels = picture.convertToFormat(QImage::Format_RGB32);
    // A large picture goes in bands, each within the longest request that the X server takes.
    const qint64 longest = qint64(xcb_get_maximum_request_length(m_connection)) * 4 - 64;
    // The request length counts units of 4 bytes, and 64 bytes are set aside for the request's
    // header. If the server takes 65535 units, a picture 640 wide has 2560 bytes a row and goes in
    // bands of 262076 / 2560 = 102 rows: 480 rows make four of 102 and one of 72. At least 1 keeps
    // the loop advancing.
    const int band = int(std::max<qint64>(1, longest / pixels.bytesPerLine()));
    for (int y = 0; y < pixels.height(); y += band) {
        const int rows = std::min(band, pixels.height() - y);
        xcb_put_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_root, m_graphics, pixels.width(), rows, position.x(),
                      position.y() + y, 0, 24, quint32(rows * pixels.bytesPerLine()), pixels.constScanLine(y));
    }
    xcb_flush(m_connection);
}

void XDesktop::copy(const QRect& source, QPoint target)
{
    xcb_copy_area(m_connection, m_root, m_root, m_graphics, source.x(), source.y(), target.x(), target.y(),
                  source.width(), source.height());
    xcb_flush(m_connection);
}

void XDesktop::resize(QSize size)
{
    const QString mode = QString("%1x%2").arg(size.width()).arg(size.height());
    // Waits for xrandr to end. A failed start or a crash gives a negative result and so throws as
    // well.
    if (QProcess::execute("xrandr", {"--display", m_display, "-s", mode}) != 0)
        throw std::runtime_error("xrandr cannot set " + mode.toStdString());
}

QImage XDesktop::picture() const
{
    const auto root = owned(xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, m_root), nullptr));
    const auto request =
        xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_root, 0, 0, root->width, root->height, ~0u);
    const auto image = owned(xcb_get_image_reply(m_connection, request, nullptr));
    // This QImage only borrows the reply's memory, which is freed on return. Converting to a
    // different format makes the copy that outlives it; wrapping the data as RGB32 directly would
    // leave the result pointing at freed memory.
    return QImage(xcb_get_image_data(image.get()), root->width, root->height, QImage::Format_ARGB32)
        .convertToFormat(QImage::Format_RGB32);
}

QPoint XDesktop::pointer() const
{
    const auto reply = owned(xcb_query_pointer_reply(m_connection, xcb_query_pointer(m_connection, m_root), nullptr));
    return {reply->root_x, reply->root_y};
}

QList<int> XDesktop::buttonsPressed()
{
    // A round trip first, so that every press that the server has made so far has arrived.
    free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
        // The top bit only marks events that another client sent, so it is masked off before
        // comparing.
        if ((event->response_type & 0x7F) == XCB_BUTTON_PRESS)
            m_buttonsPressed.append(reinterpret_cast<xcb_button_press_event_t*>(event)->detail);
        free(event);
    }
    // The list is not cleared, so each call returns the presses since construction, not just the
    // new ones.
    return m_buttonsPressed;
}

QList<int> XDesktop::buttonsHeld() const
{
    const auto reply = owned(xcb_query_pointer_reply(m_connection, xcb_query_pointer(m_connection, m_root), nullptr));
    QList<int> held;
    for (int button = 1; button <= 5; ++button) {
        // The masks of the five buttons are adjacent bits: button 3 tests XCB_BUTTON_MASK_1
        // shifted by 2.
        if (reply->mask & (XCB_BUTTON_MASK_1 << (button - 1)))
            held.append(button);
    }
    return held;
}

QList<quint32> XDesktop::keysHeld() const
{
    const xcb_setup_t* setup = xcb_get_setup(m_connection);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    const auto keymap = owned(xcb_query_keymap_reply(m_connection, xcb_query_keymap(m_connection), nullptr));
    // Xvnc gives keysyms that its keyboard lacks a key of their own, so the mapping is read each time.
    const auto mapping = owned(xcb_get_keyboard_mapping_reply(
        m_connection, xcb_get_keyboard_mapping(m_connection, setup->min_keycode, count), nullptr));
    const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(mapping.get());
    QList<quint32> held;
    for (int keycode = setup->min_keycode; keycode <= setup->max_keycode; ++keycode) {
        // The keymap has one bit for each keycode: 38 is bit 6 of byte 4. The mapping starts at
        // min_keycode instead, so with a minimum of 8 and 7 keysyms a keycode, 38 is found at
        // index 30 * 7 = 210, its unshifted keysym.
        if (keymap->keys[keycode / 8] & (1 << (keycode % 8)))
            held.append(keysyms[(keycode - setup->min_keycode) * mapping->keysyms_per_keycode]);
    }
    return held;
}

QImage slide(QSize size, int number)
{
    // Seeded with the number, so the same number draws the same values again. Adding or moving a
    // random call changes everything drawn after it.
    QRandomGenerator random(number);
    const auto anyColour = [&] { return QColor::fromHsv(random.bounded(360), 150, 210); };
    const int width = size.width();
    // The unit of the layout, a twentieth of the height: 24 pixels for a height of 480. Bars and
    // photo both end at 19 units.
    const int line = std::max(size.height() / 20, 4);

    QImage picture(size, QImage::Format_RGB32);
    picture.fill(0xFFFAFAFA);
    QPainter painter(&picture);
    painter.fillRect(0, 0, width, 2 * line, anyColour());

    QFont font;
    font.setPixelSize(line * 3 / 4);
    painter.setFont(font);
    painter.drawText(line, line * 5 / 4, QString("Lesson %1").arg(number));
    for (int row = 3; row < 12; ++row) {
        const int factor = random.bounded(100);
        painter.drawText(line, row * line, QString("第%1题  %1 × %2 = %3").arg(row).arg(factor).arg(row * factor));
    }

    for (int bar = 0; bar < 12; ++bar) {
        const int height = random.bounded(line, 7 * line);
        painter.fillRect(line + bar * width / 30, 19 * line - height, width / 40, height, anyColour());
    }

    const QRect photo(width * 11 / 20, 3 * line, width * 2 / 5, 16 * line);
    QConicalGradient wheel(photo.center(), random.bounded(360));
    for (const double stop : {0.0, 0.25, 0.5, 0.75, 1.0})
        wheel.setColorAt(stop, anyColour());
    painter.fillRect(photo, wheel);
    return picture;
}

// Both pictures are shrunk by the block size, which averages each block, before bytes are
// compared. The fourth byte of RGB32 is 0xFF on both sides and adds nothing.
int difference(const QImage& first, const QImage& second, int block)
{
    if (first.isNull() || first.size() != second.size())
        return 255;

    const auto reduced = [&](const QImage& image) {
        return image.scaled(image.size() / block, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_RGB32);
    };
    const QImage a = reduced(first);
    const QImage b = reduced(second);
    return std::transform_reduce(
        a.constBits(), a.constBits() + a.sizeInBytes(), b.constBits(), 0, [](int x, int y) { return std::max(x, y); },
        [](int x, int y) { return std::abs(x - y); });
}

bool isInMachineLocale(const QByteArray& locale)
{
    // Set only for the copy started below, so this is where the copy turns to the test's body
    // instead of starting another.
    if (!qEnvironmentVariableIsEmpty(MACHINE_LOCALE))
        return true;
    const XDesktop desktop;
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(MACHINE_LOCALE, locale);
    environment.insert(MACHINE_DISPLAY, desktop.display());
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::MergedChannels);
    const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
    program.start(QCoreApplication::applicationFilePath(),
                  {QString("--gtest_filter=%1.%2").arg(test.test_suite_name(), test.name())});
    const bool ended = program.waitForFinished(TIME_LIMIT_MS);
    const QString output = program.readAll();
    EXPECT_TRUE(ended) << output.toStdString();
    EXPECT_EQ(program.exitCode(), 0) << output.toStdString();
    // GoogleTest also exits with 0 when the filter matches no test, so the exit code alone does
    // not prove that the test ran.
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
    return false;
}

} // namespace mirvala::test
