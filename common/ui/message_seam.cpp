/*
 * Routes every message box, event pump and process end through one replaceable seam. seam()
 * returns the installed seam or, when none is set, a function-local QtMessageSeam, and the free
 * functions showMessage, processEvents and endProcess all go through it. The Qt seam maps MsgIcon,
 * MsgButtons and MsgDefault onto QMessageBox values, widens the box so its title fits, and maps
 * the pressed button back to MsgAnswer.
 */
#include "message_seam.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

#include <algorithm>

#include <unistd.h>

namespace vek::ui {
namespace {

QtMessageSeam& qtSeam()
{
    // Created on first use and kept until exit, so seam() can hand out a reference that nobody
    // owns.
    static QtMessageSeam instance;
    return instance;
}

MessageSeam* g_seam = nullptr;

QMessageBox::Icon toQtIcon(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Information:
        return QMessageBox::Information;
    case MsgIcon::Exclamation:
        return QMessageBox::Warning;
    case MsgIcon::Critical:
        return QMessageBox::Critical;
    case MsgIcon::Question:
        return QMessageBox::Question;
    case MsgIcon::None:
        break;
    }
    // None, and any value the switch does not list, give NoIcon.
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons toQtButtons(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MsgButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MsgButtons::Ok:
        break;
    }
    // Ok, and any value the switch does not list, give a single OK button.
    return QMessageBox::Ok;
}

QMessageBox::StandardButton defaultQtButton(MsgButtons buttons, MsgDefault which)
{
    const bool second = which == MsgDefault::Second;
    switch (buttons) {
    case MsgButtons::OkCancel:
        // Example: OkCancel with Second makes Cancel the default, while YesNoCancel with Second
        // makes No the default, not Cancel.
        return second ? QMessageBox::Cancel : QMessageBox::Ok;
    case MsgButtons::YesNo:
    case MsgButtons::YesNoCancel:
        return second ? QMessageBox::No : QMessageBox::Yes;
    case MsgButtons::Ok:
        break;
    }
    // With only OK there is nothing to choose, so OK is the default whatever was asked.
    return QMessageBox::Ok;
}

// A box sizes itself to its text and buttons only, so a short question under a
// long title would have the title cut in the caption bar. The box is made wide
// enough for the title beside the caption bar's icon and buttons.
void keepTitleWhole(QMessageBox& box, const QString& title)
{
    // Room in pixels left beside the title for the caption bar's icon and buttons.
    constexpr int kCaptionBarReserve = 170;
    const QFont captionFont = QApplication::font("QMdiSubWindowTitleBar");
    // The larger width of the two fonts is taken because the caption bar's font may differ from
    // the box's own; a title 230 pixels wide gives a 400-pixel spacer.
    const int needed =
        std::max(QFontMetrics(captionFont).horizontalAdvance(title), QFontMetrics(box.font()).horizontalAdvance(title))
        + kCaptionBarReserve;
    // The zero-height spacer spans every column in a new bottom row, so it only sets a minimum
    // width; a box whose layout is not a grid keeps its own size.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        grid->addItem(new QSpacerItem(needed, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
    }
}

} // namespace

MessageSeam& seam()
{
    // A null pointer, which is the state before any setSeam and after setSeam(nullptr), selects
    // the Qt seam.
    return g_seam ? *g_seam : qtSeam();
}

void setSeam(MessageSeam* s)
{
    g_seam = s;
}

MsgAnswer showMessage(const Message& message)
{
    return seam().show(message);
}

MsgAnswer showMessage(const QString& text, const QString& title, MsgIcon icon, MsgButtons buttons,
                      MsgDefault defaultButton)
{
    return seam().show(Message{text, title, icon, buttons, defaultButton});
}

void processEvents()
{
    seam().processEvents();
}

void endProcess(int code)
{
    seam().endProcess(code);
    ::_exit(code); // not reached: every seam ends the process or throws
}

MsgAnswer QtMessageSeam::show(const Message& message)
{
    // The system's texts break lines with CR LF; the box wants plain line feeds.
    QString text = message.text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // The box is parented to the active window, which may be null when none is active.
    QMessageBox box(toQtIcon(message.icon), message.title, text, toQtButtons(message.buttons),
                    QApplication::activeWindow());
    box.setDefaultButton(defaultQtButton(message.buttons, message.defaultButton));
    keepTitleWhole(box, message.title);
    // exec blocks in a nested event loop until a button is pressed or the box is closed.
    switch (box.exec()) {
    case QMessageBox::Yes:
        return MsgAnswer::Yes;
    case QMessageBox::No:
        return MsgAnswer::No;
    case QMessageBox::Cancel:
        return MsgAnswer::Cancel;
    // Any other result, Ok included, is read as MsgAnswer::Ok.
    default:
        return MsgAnswer::Ok;
    }
}

void QtMessageSeam::processEvents()
{
    QCoreApplication::processEvents();
}

// _exit skips static destructors and atexit handlers, so nothing is flushed or closed.
void QtMessageSeam::endProcess(int code)
{
    ::_exit(code);
}

} // namespace vek::ui
