#pragma once
// `--json`: one JSON object per line of input, in place of the log's text, so
// that a program learns each line's outcome without reading prose.
//
//   statement   {"statement": "on kitchen fan", "ok": true, "answer": ["Fan(s) switched on."]}
//   refused     {"statement": ..., "ok": false, "answer": [...], "message": ..., "word": ...}
//   blank line  {"statement": "   ", "ok": true, "answer": []}
//   :tick N     {"directive": ":tick 4", "ok": true, "ticks": 4}
//   :status     {"directive": ":status", "ok": true, "status": <the house's state document>}
//   :quit       {"directive": ":quit", "ok": true}
//   :offline    {"directive": ":offline kitchen", "ok": true} (and :online)
//   unknown     {"directive": ":bogus", "ok": false, "message": "Unknown directive:", "word": ":bogus"}
//
// "answer" holds the lines the log gained after the echo, as the text mode
// writes them; a refusal's line there is its message, one blank and its word.
#include <string>
#include <string_view>

#include "core/console/CommandConsole.h"
#include "core/house/StateDocument.h"
#include "shell/ShellIo.h"

namespace hc::shell {

class JsonOutput final : public ConsoleObserver {
public:
    explicit JsonOutput(OutputBuffer& out) : out_(out) {}

    void LogAppended(const std::string& line) override;
    void StatementConcluded(std::string_view statement, const CommandOutcome& outcome) override;

    // Whether a statement's object was written since the last call.
    bool TakeConcluded();
    // A line the console ignores (empty, or blanks only): submitted all the
    // same, and the log gained nothing.
    void Ignored(std::string_view line);

    void Ticked(std::string_view line, long long ticks);
    void Status(std::string_view line, StateJson houseDocument);
    void Quit(std::string_view line);
    // A directive done that has nothing more to say (:offline, :online).
    void Done(std::string_view line);
    void UnknownDirective(std::string_view line, std::string_view message);

private:
    void Write(const StateJson& object);

    OutputBuffer& out_;
    bool inStatement_ = false; // the statement's echo is in the log
    bool concluded_ = false;
    // A statement's object is written in its fixed shape straight into these
    // two, which keep their buffers from line to line: building a document
    // for each statement of a script cost more than the statement itself.
    std::string answer_; // the answer's elements so far, comma-separated
    std::string line_;
};

} // namespace hc::shell
