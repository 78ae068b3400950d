// A pseudo-terminal whose slave side is reachable through a symbolic link, so that a program
// that expects a serial port can open the link as one.
#pragma once

#include <memory>
#include <string>

#include "simulators/common/exclusive_release.h"

namespace orv {

// Puts an open terminal into raw mode: no echo, no line editing, no translation of bytes,
// 8 data bits, reads return what is there. Returns false when the terminal refuses.
bool MakeRaw(int fd);

// A new pseudo-terminal's master side: non-blocking, close-on-exec, granted and unlocked, its
// slave's path in `slavePath`. -1 with a message in `error` on failure.
int OpenPtyMaster(std::string* slavePath, std::string* error);

class PseudoTerminal {
  public:
    // Opens a master, sets the slave side raw and keeps one slave descriptor open, so that the
    // master does not see a hang-up while no other program has the slave open. The slave's
    // exclusive flag is cleared whenever the program that set it is gone (ExclusiveRelease).
    // Creates the link at `linkPath`, replacing an existing symbolic link there (a stale one from
    // an earlier run); a path that exists and is not a symbolic link is left alone and fails the
    // call. Returns nullptr with a message in `error` on failure.
    static std::unique_ptr<PseudoTerminal> Open(const std::string& linkPath, std::string* error);

    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    // Non-blocking, close-on-exec master descriptor; -1 after Close.
    int MasterFd() const { return m_MasterFd; }
    const std::string& SlavePath() const { return m_SlavePath; }

    // Closes both sides, so that a program holding the slave sees the line drop, and removes
    // the link if it still points to this terminal. Safe to call more than once.
    void Close();

  private:
    PseudoTerminal() = default;

    int m_MasterFd = -1;
    int m_SlaveFd = -1;
    std::unique_ptr<ExclusiveRelease> m_Release;
    std::string m_SlavePath;
    std::string m_LinkPath;
};

}  // namespace orv
