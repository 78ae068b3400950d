// orvanel-log: a traffic log of orvanel or tembrik, explained (see log_reader_command.h).
#include <iostream>

#include "base/utf8_files.h"
#include "log_reader/log_reader_command.h"

int main(int argc, char** argv) {
    return orv::RunLogReader(orv::ProgramArguments(argc, argv), std::cout, std::cerr);
}
