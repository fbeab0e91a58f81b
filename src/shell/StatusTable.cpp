/*
 * Turns the house's state document into lines of text for people. A constant column list drives
 * everything: each room is looked up column by column into a row of strings, and the widths are
 * measured over all rows before any line is laid out. Lookups that fail give a null pointer
 * instead of an error, so a partial document still yields a table. The garage door and security
 * lines follow the table.
 */
#include "shell/StatusTable.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace hc::shell {
namespace {

enum class Align { Left, Right };

struct Column {
    std::string_view heading;
    std::string_view appliance;  // the room object's key; empty for the room's name
    std::string_view field;
    Align align;
};

// Order here is the order on screen. The row and width arrays take their size from this list, so a
// new column needs only an entry here.
constexpr std::array kColumns = {
    Column{"Room", "", "name", Align::Left},
    Column{"Mode", "hvac", "mode", Align::Left},
    Column{"Setting", "hvac", "setting", Align::Right},
    Column{"Ambient", "hvac", "ambient", Align::Right},
    Column{"Fan", "fan", "on", Align::Left},
    Column{"Speed", "fan", "speed", Align::Right},
    Column{"Music", "music", "on", Align::Left},
    Column{"Volume", "music", "volume", Align::Right},
    Column{"Computer", "computer", "on", Align::Left},
    Column{"Coffee", "coffee", "brewed", Align::Left},
    Column{"Age", "coffee", "age", Align::Right},
};

constexpr std::string_view kAbsent = "-";

// The pointer leads into the document itself and is valid only as long as that is. A non-object
// gives null, so lookups can be chained.
const StateJson* Field(const StateJson& object, std::string_view key)
{
    if (!object.is_object())
        return nullptr;
    const auto found = object.find(std::string(key));
    return found == object.end() ? nullptr : &*found;
}

std::string Cell(const StateJson& room, const Column& column)
{
    const StateJson* holder = column.appliance.empty() ? &room : Field(room, column.appliance);
    const StateJson* value = holder ? Field(*holder, column.field) : nullptr;
    if (value == nullptr)
        return std::string(kAbsent);
    if (value->is_string())
        return value->get<std::string>();
    // A floating-point number does not match and ends as kAbsent.
    if (value->is_number_integer())
        return std::to_string(value->get<long long>());
    if (value->is_boolean()) {
        if (column.field == "brewed")
            return value->get<bool>() ? "brewed" : "clean";
        return value->get<bool>() ? "on" : "off";
    }
    return std::string(kAbsent);
}

std::string Row(const std::array<std::string, kColumns.size()>& cells,
                const std::array<std::size_t, kColumns.size()>& widths)
{
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0)
            line += "  ";
        // The subtraction is unsigned, so widths[i] must be at least the cell's size; StatusTable
        // ensures it by taking the maximum over all rows. "72" under "Setting" gets 7 - 2 = 5
        // blanks, put in front as the column is right-aligned.
        const std::string padding(widths[i] - cells[i].size(), ' ');
        if (kColumns[i].align == Align::Right)
            line += padding + cells[i];
        else
            line += cells[i] + padding;
    }
    // For a line of blanks only, npos + 1 wraps to 0 and the whole line is erased.
    line.erase(line.find_last_not_of(' ') + 1);
    return line;
}

} // namespace

std::vector<std::string> StatusTable(const StateJson& houseDocument)
{
    // Row 0 holds the headings, so they count towards the widths and appear even without rooms.
    std::vector<std::array<std::string, kColumns.size()>> rows(1);
    for (std::size_t i = 0; i < kColumns.size(); ++i)
        rows[0][i] = kColumns[i].heading;
    if (const StateJson* rooms = Field(houseDocument, "rooms"); rooms && rooms->is_array()) {
        for (const StateJson& room : *rooms) {
            rows.emplace_back();
            for (std::size_t i = 0; i < kColumns.size(); ++i)
                rows.back()[i] = Cell(room, kColumns[i]);
        }
    }

    std::array<std::size_t, kColumns.size()> widths{};
    for (const auto& row : rows)
        for (std::size_t i = 0; i < row.size(); ++i)
            widths[i] = std::max(widths[i], row[i].size());

    std::vector<std::string> lines;
    for (const auto& row : rows)
        lines.push_back(Row(row, widths));
    const StateJson* door = Field(houseDocument, "garage_door");
    // A missing or non-boolean value leaves the line out.
    if (const StateJson* open = door ? Field(*door, "open") : nullptr; open && open->is_boolean())
        lines.push_back(std::string("Garage door: ") + (open->get<bool>() ? "open" : "closed"));
    const StateJson* security = Field(houseDocument, "security");
    if (const StateJson* active = security ? Field(*security, "active") : nullptr; active && active->is_boolean())
        lines.push_back(std::string("Security system: ") + (active->get<bool>() ? "on-line" : "disabled"));
    return lines;
}

} // namespace hc::shell
