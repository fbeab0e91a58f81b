#pragma once
// The whole system without a window: the console's 54 widgets and two radio
// groups as recording objects in their design-time state, and the start-up
// order of the desktop (console, vocabulary, house with its binding).
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/console/CommandConsole.h"
#include "core/seams/Controls.h"

namespace hc {

class HeadlessControls final : public ConsoleControls {
public:
    explicit HeadlessControls(MessageReporter& reporter);

    PlainRadioGroup& RadioGroup1() override { return garage_; }
    PlainRadioGroup& RadioGroup2() override { return security_; }
    Widget* FindWidget(std::string_view controlName) override;
    MessageReporter& Messages() override { return reporter_; }

    RecordingWidget* Recording(std::string_view controlName);
    const std::map<std::string, std::unique_ptr<RecordingWidget>, std::less<>>& Widgets() const { return widgets_; }

private:
    MessageReporter& reporter_;
    std::map<std::string, std::unique_ptr<RecordingWidget>, std::less<>> widgets_;
    PlainRadioGroup garage_{1};    // "Closed"
    PlainRadioGroup security_{0};  // "Enabled"
};

class HeadlessSystem {
public:
    explicit HeadlessSystem(MessageReporter& reporter);

    HeadlessControls controls;
    TCommandConsole console;
    TParseLists parseLists;
    TInterpreterLinks interpreterLinks;

    THouse& House() { return interpreterLinks.House(); }
    // Types the text into the command line and presses the button.
    void Submit(std::string text);
};

} // namespace hc
