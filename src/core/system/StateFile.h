#pragma once
// The house kept in a file across restarts (--state): the `:status` JSON
// document, read at start before anything is published and written again
// after every change. Writing is atomic (a sibling file, fsync, rename), so
// a program killed at any moment leaves the old document or the new one.
#include <string>
#include <string_view>

#include "core/house/StateDocument.h"
#include "core/system/HouseSystem.h"

namespace hc {

// The first field of the document this house cannot take, by its path
// ("rooms[3].fan.speed: must be a whole number from 1 to 3"); empty when
// the document is a state of the built-in house.
std::string CheckStateDocument(const StateJson& document);

// Sets the house from a document that passed the check, through the
// appliances' own operations on the bound house, so that the widgets, the
// radio groups and whatever observes the house show it as if statements had
// set it. The log is not touched.
void RestoreHouse(HouseSystem& system, const StateJson& document);

enum class StateRead { Read, Missing, Refused };
// Read: `document` holds a checked document. Missing: there is no file.
// Refused: `error` names why (unreadable, not JSON, the first bad field).
StateRead ReadStateFile(const std::string& path, StateJson& document, std::string& error);

// The document written whole or not at all: into "FILE.new" beside it,
// flushed to the disk, renamed over FILE, and the directory flushed.
bool WriteStateFile(const std::string& path, std::string_view text, std::string& error);

// Whether FILE can be created: its directory takes a new file.
bool CanCreateStateFile(const std::string& path, std::string& error);

} // namespace hc
