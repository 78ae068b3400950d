// Keeps a pseudo-terminal's slave from staying exclusive after the program that made it so is
// gone. A program that opens the slave as its serial port sets the exclusive flag (TIOCEXCL),
// and clears it when it closes the port; one that is killed or crashes cannot, and since the
// simulator holds the line open the flag would outlive it: every later open by an ordinary user
// would fail as busy. (Real serial ports lose the flag with their last close.)
#pragma once

#include <string>
#include <thread>

namespace orv {

class ExclusiveRelease {
  public:
    // Watches `slavePath`, which this process holds open on `slaveFd`: each time a program
    // closes it and no other program holds it any more, its exclusive flag is cleared. Runs on
    // a thread of its own until Stop. Started() is false when the system refused the watch.
    ExclusiveRelease(int slaveFd, const std::string& slavePath);
    ~ExclusiveRelease();  // stops
    ExclusiveRelease(const ExclusiveRelease&) = delete;
    ExclusiveRelease& operator=(const ExclusiveRelease&) = delete;

    bool Started() const { return m_Watcher.joinable(); }
    // Ends the watch and waits for its thread; safe to call more than once.
    void Stop();

  private:
    void Watch();

    int m_SlaveFd;
    int m_Notify = -1;  // inotify descriptor with the slave's open and close events
    int m_StopRead = -1;
    int m_StopWrite = -1;
    std::thread m_Watcher;
};

}  // namespace orv
