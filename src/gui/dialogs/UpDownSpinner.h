#pragma once
// An up-down spinner: two arrow buttons, above each other or side by side,
// with a position of its own that each step moves by one within its range,
// without wrapping. Every step is announced twice: Changing() before it,
// where a handler may refuse it, and Clicked() after it.
#include <QAbstractButton>
#include <QWidget>

#include <functional>
#include <utility>

namespace hcgui {

class UpDownSpinner final : public QWidget {
    Q_OBJECT
public:
    enum class Arrows { UpDown, LeftRight };
    static constexpr int kMinimum = -10000;
    static constexpr int kMaximum = 10000;

    UpDownSpinner(Arrows arrows, QWidget* parent);

    int Position() const { return position_; }
    // From code, limited to the range; announces nothing.
    void SetPosition(int position);

    // The arrow that counts up (up or right) and the one that counts down.
    QAbstractButton& UpArrow() const { return *up_; }
    QAbstractButton& DownArrow() const { return *down_; }

    // One step as a click on an arrow makes it.
    void Step(bool up);

    // Where the user's steps run: by default at once. `repeating` tells a
    // step of an arrow held down, which its repeat makes while the mouse
    // button is still pressed.
    using StepRunner = std::function<void(bool repeating, std::function<void()> step)>;
    void SetStepRunner(StepRunner runner) { runner_ = std::move(runner); }

    // Lets go of an arrow held down: it sinks back and stops repeating.
    void Release();

signals:
    // Before a step; clearing *allowChange abandons it.
    void Changing(bool* allowChange);
    // After a step, with the arrow that made it.
    void Clicked(bool up);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Arrows arrows_;
    QAbstractButton* up_ = nullptr;
    QAbstractButton* down_ = nullptr;
    int position_ = 0;
    StepRunner runner_;

    void UserStep(bool up, bool repeating);
};

// Joins a spinner to the model of its dialog's controls: the model decides
// each step, puts the spinner's own position back before it, takes the step
// and reacts to it; `mirror` then shows the model's state on the controls.
template <class Model, class Mirror>
void ConnectSpinnerToModel(UpDownSpinner& spinner, Model& model, QObject& context, Mirror mirror)
{
    QObject::connect(&spinner, &UpDownSpinner::Changing, &context, [&spinner, &model](bool* allowChange) {
        *allowChange = model.UpDown1Changing();
        spinner.SetPosition(model.SpinnerPosition());
    });
    QObject::connect(&spinner, &UpDownSpinner::Clicked, &context, [&model, mirror](bool up) {
        model.UpDown1Step(up);
        model.UpDown1Click();
        mirror();
    });
}

} // namespace hcgui
