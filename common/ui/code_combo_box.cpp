#include "code_combo_box.h"

#include <QApplication>
#include <QDateTime>
#include <QKeyEvent>

namespace vek::ui {

CodeComboBox::CodeComboBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(false);
}

void CodeComboBox::addCodeItem(const QString& codeText, const QString& name, qint64 code)
{
    addItemWithCode(codeText + QLatin1Char(':') + name, code);
}

void CodeComboBox::addItemWithCode(const QString& text, qint64 code)
{
    addItem(text, QVariant::fromValue(code));
}

std::optional<qint64> CodeComboBox::codeAt(int index) const
{
    if (index < 0 || index >= count()) {
        return std::nullopt;
    }
    bool ok = false;
    const qint64 code = itemData(index).toLongLong(&ok);
    return ok ? std::optional<qint64>(code) : std::nullopt;
}

std::optional<qint64> CodeComboBox::currentCode() const
{
    return codeAt(currentIndex());
}

int CodeComboBox::indexOfCode(qint64 code) const
{
    for (int i = 0; i < count(); ++i) {
        if (codeAt(i) == code) {
            return i;
        }
    }
    return -1;
}

bool CodeComboBox::chooseIndex(int index)
{
    if (index < -1 || index >= count()) {
        return false;
    }
    setCurrentIndex(index);
    if (index >= 0) {
        emit activated(index); // the handler of a user's choice
    }
    return true;
}

bool CodeComboBox::chooseCode(qint64 code)
{
    const int index = indexOfCode(code);
    return index >= 0 && chooseIndex(index);
}

int CodeComboBox::typeAhead(const QString& typed)
{
    if (typed.isEmpty()) {
        return -1;
    }
    int found = -1;
    for (int i = 0; i < count() && found < 0; ++i) {
        if (itemText(i).startsWith(typed, Qt::CaseInsensitive)) {
            found = i;
        }
    }
    // Digits alone also match after one leading letter of the code ("4001" - "E4001").
    if (found < 0 && typed.at(0).isDigit()) {
        for (int i = 0; i < count() && found < 0; ++i) {
            const QString text = itemText(i);
            if (!text.isEmpty() && text.at(0).isLetter() && text.mid(1).startsWith(typed)) {
                found = i;
            }
        }
    }
    if (found >= 0) {
        chooseIndex(found);
    }
    return found;
}

void CodeComboBox::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    if (text.isEmpty() || !text.at(0).isPrint() || text.at(0).isSpace()
        || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        QComboBox::keyPressEvent(event);
        return;
    }
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (now - lastTypeMs_ > QApplication::keyboardInputInterval()) {
        typed_.clear();
    }
    lastTypeMs_ = now;
    typed_ += text;
    if (typeAhead(typed_) < 0) {
        // A new start with this character, as a user who mistyped would expect.
        typed_ = text;
        typeAhead(typed_);
    }
    event->accept();
}

} // namespace vek::ui
