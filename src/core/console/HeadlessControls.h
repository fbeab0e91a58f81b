#pragma once
// The console's 54 widgets and two radio groups as recording objects in
// their design-time state: the controls of every front end without a window
// (the shell, the tests, the fuzzer, the benches).
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/seams/Controls.h"

namespace hc {

class HeadlessControls final : public ConsoleControls {
public:
    HeadlessControls();

    PlainRadioGroup& RadioGroup1() override { return garage_; }
    PlainRadioGroup& RadioGroup2() override { return security_; }
    Widget* FindWidget(std::string_view controlName) override;

    // Every widget back on its design-time face and both groups on their
    // design selection, enabled, with no set counted: as built, for a system
    // that is reset over these controls.
    void Reset();

    RecordingWidget* Recording(std::string_view controlName);
    const std::map<std::string, std::unique_ptr<RecordingWidget>, std::less<>>& Widgets() const { return widgets_; }

private:
    std::map<std::string, std::unique_ptr<RecordingWidget>, std::less<>> widgets_;
    // Each widget with its kind, which gives its design-time face.
    std::vector<std::pair<RecordingWidget*, WidgetKind>> kinds_;
    PlainRadioGroup garage_{1};   // "Closed"
    PlainRadioGroup security_{0}; // "Enabled"
};

} // namespace hc
