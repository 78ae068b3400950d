// The simulator's own model in a replay (--replay FILE --model): it answers the requests that the
// record cannot answer (ReplayScript decides which), one request at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orv {

class ReplayModel {
  public:
    virtual ~ReplayModel() = default;

    struct Answer {
        // The bytes the request took from the beginning of those given: the request and any
        // bytes before it that belong to no request.
        size_t length = 0;
        std::string frame;           // the request's frame as a log names it ("CONNECT")
        std::vector<uint8_t> bytes;  // to send at once; empty when the unit answers nothing
    };

    // The answer to the request at the beginning of `bytes`, written at `nowMicros` (since any
    // fixed moment, growing); nothing while the bytes hold no whole request yet.
    virtual std::optional<Answer> Take(const uint8_t* bytes, size_t count, int64_t nowMicros) = 0;
};

}  // namespace orv
