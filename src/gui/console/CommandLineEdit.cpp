#include "gui/console/CommandLineEdit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>
#include <QValidator>

#include <algorithm>
#include <functional>
#include <utility>

#include "core/console/StatementLimit.h"

namespace hcgui {

namespace {

bool IsLineBreak(QChar c)
{
    switch (c.unicode()) {
    case u'\n':
    case u'\r':
    case u'\v':
    case u'\f':
    case 0x0085: // next line
    case 0x2028: // line separator
    case 0x2029: // paragraph separator
        return true;
    default: return false;
    }
}

// Keeps the line one line: of text pasted, dropped or inserted with line
// breaks in it only its first line stays. The line never holds a break, so
// the first break in a new text is the end of the inserted text's first
// line, and the rest of the insert runs from there to the cursor.
class FirstLineOnly final : public QValidator {
public:
    // `dropped` hears of an insert whose lines after the first held more
    // than blanks.
    FirstLineOnly(QObject* parent, std::function<void()> dropped) : QValidator(parent), dropped_(std::move(dropped)) {}

    State validate(QString& input, int& pos) const override
    {
        const auto found = std::find_if(input.cbegin(), input.cend(), IsLineBreak);
        if (found == input.cend())
            return Acceptable;
        const int cut = static_cast<int>(found - input.cbegin());
        const int end = std::max(pos, cut + 1);
        const QStringView gone = QStringView(input).mid(cut, end - cut);
        if (dropped_ && std::any_of(gone.begin(), gone.end(), [](QChar c) { return !IsLineBreak(c) && !c.isSpace(); }))
            dropped_();
        input.remove(cut, end - cut);
        // Breaks after the cursor cannot come from this insert; should one
        // be there, it goes too, with the rest of its line kept.
        input.erase(std::remove_if(input.begin(), input.end(), IsLineBreak), input.end());
        pos = cut;
        return Acceptable;
    }

private:
    std::function<void()> dropped_;
};

} // namespace

CommandLineEdit::CommandLineEdit(QWidget* parent) : QLineEdit(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // The toolkit lays out the whole line at every paint: a paste of
    // megabytes would keep a core busy for as long as it stays. One character
    // more than a statement may hold, so that a cut paste can never run as a
    // shorter statement than the one pasted: it is refused as too long.
    setMaxLength(static_cast<int>(hc::kMostStatementBytes + 1));
    // The log says what was kept, once per paste (the toolkit may ask the
    // validator more than once for one change).
    setValidator(new FirstLineOnly(this, [this] {
        if (firstLineSaid_)
            return;
        firstLineSaid_ = true;
        QTimer::singleShot(0, this, [this] {
            firstLineSaid_ = false;
            emit FirstLineKept();
        });
    }));
    connect(this, &QLineEdit::inputRejected, this, [this] {
        if (!cutSaid_ && text().size() >= maxLength()) {
            cutSaid_ = true;
            emit Cut();
        }
    });
    connect(this, &QLineEdit::textChanged, this, [this](const QString& now) {
        if (now.size() < maxLength())
            cutSaid_ = false;
    });
}

void CommandLineEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // Switching back to the program from another one, closing a menu or the
    // console's own focus restore after a dialog are no entry by the user.
    switch (event->reason()) {
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason: return;
    default: history_.Rewind(); emit Entered();
    }
}

void CommandLineEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        std::optional<std::string> recalled;
        // The line as it stands goes with the step: an edit of a recalled
        // line, or the new line begun, is there again on the way back.
        if (event->key() == Qt::Key_Up)
            recalled = history_.Up(text().toStdString());
        else if (event->key() == Qt::Key_Down)
            recalled = history_.Down(text().toStdString());
        if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
            if (recalled) {
                const QString text = QString::fromStdString(*recalled);
                setText(text);
                emit Recalled(text);
            }
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace hcgui
