// Which rows of a session the reader shows: by exchange (its name or code), by time, by direction.
#pragma once

#include <optional>
#include <string>

#include "log_reader/log_session.h"

namespace orv {

struct RowFilter {
    std::string code;  // a name ("STATUS", "program", case ignored) or a number; "" for all
    std::optional<double> fromSeconds;
    std::optional<double> toSeconds;
    std::optional<TrafficDirection> direction;

    // A frame whose exchange or name is `code` (or whose code is its number), within the times
    // (both ends included) and of the direction. Link events and marks have no code.
    bool Keeps(const SessionRow& row) const;
};

}  // namespace orv
