// A desktop to share: Xvnc on a free port, with a root window that the test draws on.
#pragma once

#include <QImage>
#include <QList>
#include <QProcess>

struct xcb_connection_t;

namespace mirvala::test {

/// Points settings().rfbPort at itself. Throws std::runtime_error when Xvnc does not start.
class XDesktop {
public:
    static constexpr char PASSWORD[] = "teacher1";

    enum Security { Open, Password };

    explicit XDesktop(QSize size = {640, 480}, Security security = Open);
    ~XDesktop();

    /// Such as ":7", for DISPLAY.
    QString display() const { return m_display; }
    void draw(const QImage& picture, QPoint position = {});
    /// Moves a part of the desktop, as scrolling does.
    void copy(const QRect& source, QPoint target);
    void resize(QSize size);
    /// What the X server itself holds.
    QImage picture() const;
    QPoint pointer() const;
    /// The pointer buttons pressed on the desktop so far, in order: 4 and 5 are the wheel up and down, 6 and 7 its
    /// tilt to the left and the right.
    QList<int> buttonsPressed();
    /// The pointer buttons that the desktop holds down now, from 1 to 5.
    QList<int> buttonsHeld() const;
    /// The keysyms of the keys that the desktop holds down now.
    QList<quint32> keysHeld() const;

private:
    QProcess m_server;
    QString m_display;
    xcb_connection_t* m_connection = nullptr;
    quint32 m_root = 0;
    quint32 m_graphics = 0;
    QList<int> m_buttonsPressed;
};

/// Runs the test under way again in a copy of this program on a desktop of its own, in the locale that a computer set
/// up in another language gives its programs (LC_ALL). True in that copy, where the test goes on; elsewhere false, once
/// the copy's result has become the test's.
bool isInMachineLocale(const QByteArray& locale);
/// The same on a desktop of its own in the locale of the other tests: the X server there keeps the text last selected,
/// which the middle button pastes.
inline bool isOnADesktopOfItsOwn()
{
    return isInMachineLocale("C.UTF-8");
}

/// A lesson's slide with plain areas, text, few-coloured shapes and a many-coloured picture; each number gives another.
QImage slide(QSize size, int number);

/// The largest difference of any colour component, averaged over square blocks of that side; 255 for other sizes.
/// Blocks of 1 allow only for the 16-bit format, while blocks of 8 also forgive JPEG's ringing.
int difference(const QImage& first, const QImage& second, int block = 1);

/// What is lost in 5 bits for a component.
inline constexpr int TOLERANCE_16_BIT = 8;

} // namespace mirvala::test
