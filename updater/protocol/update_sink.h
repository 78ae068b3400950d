// Where the update sequence reports: the status log, the progress bar and the end of a run.
#pragma once

#include <cstdint>
#include <string>

namespace orv {

class UpdateSink {
  public:
    virtual ~UpdateSink() = default;
    // A status-log text, with its own "\r\n" line breaks; appended as it stands.
    virtual void AppendLog(const std::string& text) = 0;
    // Image bytes sent so far (the progress bar's position; its range is 0 .. image size).
    virtual void SetProgress(int32_t bytesSent) = 0;
    // The run ended: ok after the start-application step's wait, otherwise at the failure that
    // stopped it (its text already logged).
    virtual void Finished(bool ok) = 0;
};

}  // namespace orv
