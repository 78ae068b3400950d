// Loading a 1 MiB flash image from its Intel HEX file (about 2.9 MB of text), side by side with
// `objcopy -I ihex -O binary` converting the same file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "updater/hex/hex_reader.h"
#include "updater/testing/hex_writer.h"

namespace orv {
namespace {

namespace fs = std::filesystem;

// The file, written once per run and removed at exit.
struct BenchFile {
    BenchFile() {
        path = (fs::temp_directory_path() / ("tembrik-bench-" + std::to_string(getpid()) + ".hex"))
                   .string();
        // Without the version record: objcopy knows only the standard record types.
        const std::string text =
            testing_hex::ImageText(testing_hex::RandomImage(1 << 20, 1), 1, 0x0123);
        std::ofstream(path, std::ios::binary) << text.substr(text.find('\n') + 1);
    }
    ~BenchFile() { fs::remove(path); }
    std::string path;
};

const std::string& HexFile() {
    static const BenchFile file;
    return file.path;
}

void BM_HexLoad(benchmark::State& state) {
    const auto image = std::make_unique<FlashImage>();
    const std::string& path = HexFile();
    for (auto _ : state) {
        const HexLoadResult r = LoadHexFile(path, *image);
        if (r.parse.result != HexResult::Ok || image->size != (1 << 20)) {
            state.SkipWithError("the load failed");
        }
        benchmark::DoNotOptimize(image->image.data());
    }
    state.SetBytesProcessed(state.iterations() * fs::file_size(HexFile()));
}
BENCHMARK(BM_HexLoad)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ObjcopyHexToBinary(benchmark::State& state) {
    const std::string out = HexFile() + ".bin";
    const std::string command = "objcopy -I ihex -O binary " + HexFile() + " " + out;
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("objcopy failed");
        }
    }
    fs::remove(out);
    state.SetBytesProcessed(state.iterations() * fs::file_size(HexFile()));
}
BENCHMARK(BM_ObjcopyHexToBinary)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace orv
