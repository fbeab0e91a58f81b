/*
 * Turns the state document into text lines in two passes: first every cell is made as a string,
 * then the widest cell of each column sets the padding. Columns fixes the order that headings,
 * cells and widths share, so they can be matched by index alone. Cell looks values up through
 * Field, which answers null for whatever is absent, and house-wide devices follow as lines of
 * their own.
 */
#include "shell/StatusTable.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "core/house/DeviceTable.h"

namespace hc::shell {
namespace {

enum class Align { Left, Right };

// The room's name, then a column for each field of a room's appliance in the
// device table's order; numbers stand to the right.
struct Column {
    std::string_view heading;
    const FieldRow* field; // null for the room's name
    Align align;
};

const std::vector<Column>& Columns()
{
    // Built once, on first use. It keeps pointers to the rows of Fields(), which must therefore
    // outlive it.
    static const std::vector<Column> columns = [] {
        std::vector<Column> built = {{"Room", nullptr, Align::Left}};
        for (const FieldRow& field : Fields())
            if (InRoom(field.device))
                built.push_back({field.heading, &field, field.type == FieldType::Number ? Align::Right : Align::Left});
        return built;
    }();
    return columns;
}

constexpr std::string_view kAbsent = "-";

// The result points into the object, so it is valid only while the document is left unchanged.
const StateJson* Field(const StateJson& object, std::string_view key)
{
    if (!object.is_object())
        return nullptr;
    const auto found = object.find(std::string(key));
    return found == object.end() ? nullptr : &*found;
}

std::string Cell(const StateJson& room, const Column& column)
{
    // The name sits in the room itself, an appliance's value one level deeper under its device
    // key. A missing appliance leaves holder null and ends as "-".
    const StateJson* holder = column.field == nullptr ? &room : Field(room, DeviceKey(column.field->device));
    const StateJson* value = holder ? Field(*holder, column.field == nullptr ? "name" : column.field->key) : nullptr;
    if (value == nullptr)
        return std::string(kAbsent);
    if (value->is_string())
        return value->get<std::string>();
    // Only whole numbers are shown; one stored as floating point falls through to "-".
    if (value->is_number_integer())
        return std::to_string(value->get<long long>());
    if (value->is_boolean() && column.field != nullptr)
        return std::string(value->get<bool>() ? column.field->yes : column.field->no);
    return std::string(kAbsent);
}

using Cells = std::vector<std::string>;

std::string Row(const Cells& cells, const std::vector<std::size_t>& widths)
{
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0)
            line += "  ";
        // Each width must be at least the cell's size, or this unsigned subtraction wraps. A
        // right-aligned "72" in a column of 7 gets five blanks before it.
        const std::string padding(widths[i] - cells[i].size(), ' ');
        if (Columns()[i].align == Align::Right)
            line += padding + cells[i];
        else
            line += cells[i] + padding;
    }
    // For a line of blanks only, npos + 1 is 0 and the whole line is erased.
    line.erase(line.find_last_not_of(' ') + 1);
    return line;
}

} // namespace

std::vector<std::string> StatusTable(const StateJson& houseDocument)
{
    // The headings are row 0, so they count towards the widths like other cells.
    std::vector<Cells> rows(1);
    for (const Column& column : Columns())
        rows[0].emplace_back(column.heading);
    if (const StateJson* rooms = Field(houseDocument, "rooms"); rooms && rooms->is_array()) {
        for (const StateJson& room : *rooms) {
            Cells& cells = rows.emplace_back();
            for (const Column& column : Columns())
                cells.push_back(Cell(room, column));
        }
    }

    std::vector<std::size_t> widths(Columns().size());
    for (const Cells& row : rows)
        for (std::size_t i = 0; i < row.size(); ++i)
            widths[i] = std::max(widths[i], row[i].size());

    std::vector<std::string> lines;
    for (const Cells& row : rows)
        lines.push_back(Row(row, widths));
    // A line each for the house-wide devices: "Garage door: closed".
    for (const FieldRow& field : Fields()) {
        if (InRoom(field.device))
            continue;
        // Unlike a table cell, a device that is missing or not boolean gets no line at all.
        const StateJson* device = Field(houseDocument, DeviceKey(field.device));
        if (const StateJson* value = device ? Field(*device, field.key) : nullptr; value && value->is_boolean())
            lines.push_back(std::string(field.heading) + ": " + std::string(value->get<bool>() ? field.yes : field.no));
    }
    return lines;
}

} // namespace hc::shell
