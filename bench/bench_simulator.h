// A simulator on a pseudo-terminal for a whole benchmark run: started once, stopped at exit.
#pragma once

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "simulators/common/child_process.h"

namespace orv {

class BenchSimulator {
  public:
    // `program` (acu-sim or boot-sim) on a link in a fresh folder named after `name`.
    BenchSimulator(const std::string& program, const std::string& name) {
        using namespace std::chrono_literals;
        m_Dir =
            std::filesystem::temp_directory_path() / (name + "-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(m_Dir);
        const std::string path = (m_Dir / "unit").string();
        const std::string ready =
            std::filesystem::path(program).filename().string() + ": listening on";
        if (m_Sim.Start({program, "--link", path}) && m_Sim.WaitForLine(ready, 10s)) {
            m_Link = path;
        }
    }
    ~BenchSimulator() {
        m_Sim.Stop();
        std::filesystem::remove_all(m_Dir);
    }
    BenchSimulator(const BenchSimulator&) = delete;
    BenchSimulator& operator=(const BenchSimulator&) = delete;

    // Empty when the simulator did not start.
    const std::string& Link() const { return m_Link; }

  private:
    std::filesystem::path m_Dir;
    ChildProcess m_Sim;
    std::string m_Link;
};

}  // namespace orv
