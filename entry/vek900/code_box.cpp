#include "code_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>

#include <algorithm>

namespace vek900 {
namespace {

// Function keys go on to the window's key protocol.
bool isFunctionKey(const QKeyEvent* key)
{
    return key->key() >= Qt::Key_F1 && key->key() <= Qt::Key_F35;
}

// What a plain key types; nothing while Ctrl or Alt is held.
QString typedText(const QKeyEvent* key)
{
    return key->modifiers() & (Qt::ControlModifier | Qt::AltModifier) ? QString() : key->text();
}

} // namespace

CodeBox::CodeBox(CodeList kind, QComboBox* list, QLineEdit* box) : QObject(list), kind_(kind), list_(list), box_(box)
{
    box_->hide();
    box_->setMaxLength(codeWidth(kind));
    box_->setFocusPolicy(Qt::ClickFocus); // Tab never stops on it
    box_->setFrame(false);                // its code stands where the list shows the code
    list_->installEventFilter(this);
    box_->installEventFilter(this);
    connect(box_, &QLineEdit::textEdited, this, &CodeBox::edited);
}

void CodeBox::open()
{
    // Over the code at the left end of the list, ending where the list shows the name,
    // so that the clerk still reads whose code is chosen.
    const QRect list = list_->geometry();
    box_->setGeometry(list.x() + 1, list.y() + 4, std::min(nameStart() - 1, list.width()), list.height() - 4);
    // The text is set here, not when the focus arrives: the focus also comes back
    // when the window is activated again, and that must keep the code typed so far.
    boxText();
    box_->show();
    box_->raise();
    box_->setFocus(Qt::OtherFocusReason);
}

int CodeBox::nameStart() const
{
    QStyleOptionComboBox option;
    option.initFrom(list_);
    const QRect field =
        list_->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list_);
    // Every item begins with its code and ":".
    const int codeAndColon = codeWidth(kind_) + 1;
    const QString shown = list_->currentIndex() >= 0 ? list_->currentText().left(codeAndColon)
                                                     : QString(codeWidth(kind_), QLatin1Char('0')) + u':';
    return field.left() + list_->fontMetrics().horizontalAdvance(shown);
}

int CodeBox::find(const QString& text)
{
    QStringList items;
    for (int i = 0; i < list_->count(); ++i) {
        items << list_->itemText(i);
    }
    const int index = findCodeItem(kind_, items, text);
    if (index >= 0) {
        list_->setFocus(Qt::OtherFocusReason);
    }
    return index;
}

void CodeBox::edited(const QString& text)
{
    const int index = find(text);
    list_->setCurrentIndex(index);
}

bool CodeBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == list_) {
        return event->type() == QEvent::KeyPress && listKey(event);
    }
    if (watched == box_) {
        switch (event->type()) {
        case QEvent::KeyPress:
            return boxKey(event);
        case QEvent::FocusOut:
            boxFocusOut(event);
            break;
        default:
            break;
        }
    }
    return false;
}

bool CodeBox::listKey(QEvent* event)
{
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        pending_.clear();
        open();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return false;
    default:
        break;
    }
    if (isFunctionKey(key)) {
        return false;
    }
    const QString text = typedText(key);
    if (!text.isEmpty()) {
        const QString code = codeBoxChar(kind_, text.at(0));
        if (!code.isEmpty()) {
            pending_ = code;
            open();
        }
    }
    return true; // every other key is dropped
}

bool CodeBox::boxKey(QEvent* event)
{
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        list_->setFocus(Qt::OtherFocusReason);
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return false;
    default:
        break;
    }
    if (isFunctionKey(key)) {
        return false;
    }
    const QString text = typedText(key);
    if (text.isEmpty()) {
        return true;
    }
    const QString code = codeBoxChar(kind_, text.at(0));
    if (code == text) {
        return false; // typed as it is
    }
    if (!code.isEmpty() && box_->text().size() - box_->selectedText().size() < box_->maxLength()) {
        box_->insert(code); // a lower-case e shown as "E"
        edited(box_->text());
    }
    return true;
}

void CodeBox::boxText()
{
    if (!pending_.isEmpty()) {
        box_->setText(pending_);
        box_->setCursorPosition(1);
    } else {
        box_->setText(list_->currentText().left(codeWidth(kind_)));
        box_->selectAll();
    }
    pending_.clear();
}

void CodeBox::boxFocusOut(QEvent* event)
{
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) {
        return; // the window lost the focus; the box stays for its return
    }
    box_->hide();
    QWidget* next = QApplication::focusWidget();
    // Tab and Shift+Tab close the box onto its list as Enter does, also where the
    // window's tab order would go on to a function key's button.
    const bool tabbed = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
    if (next != list_ && (tabbed || !qobject_cast<QAbstractButton*>(next))) {
        // A function key's button keeps the focus it took; anything else returns to the list.
        QTimer::singleShot(0, list_, [list = list_] { list->setFocus(Qt::OtherFocusReason); });
    }
}

} // namespace vek900
