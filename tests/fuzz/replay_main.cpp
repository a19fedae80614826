// Replays fuzz inputs without libFuzzer: every file named on the command
// line, or found in a folder named there, goes through the target once. A
// name that is neither a file nor a folder holding files fails the run, so a
// corpus that went missing is never a silent pass with nothing replayed.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

bool replay(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        std::cerr << "cannot read " << file << '\n';
        return false;
    }
    const std::vector<char> bytes((std::istreambuf_iterator<char>(stream)),
                                  std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    return true;
}

// How many inputs `given` held; -1 when it holds none or cannot be read.
int replayGiven(const std::filesystem::path& given) {
    std::error_code error;
    if (std::filesystem::is_regular_file(given, error)) return replay(given) ? 1 : -1;
    if (!std::filesystem::is_directory(given, error)) {
        std::cerr << "no such corpus file or folder: " << given << '\n';
        return -1;
    }
    int replayed = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(given)) {
        if (!entry.is_regular_file()) continue;
        if (!replay(entry.path())) return -1;
        ++replayed;
    }
    if (replayed == 0) {
        std::cerr << "corpus folder without inputs: " << given << '\n';
        return -1;
    }
    return replayed;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: " << argv[0] << " <corpus file or folder>...\n";
        return 1;
    }
    int replayed = 0;
    for (int index = 1; index < argc; ++index) {
        const int count = replayGiven(argv[index]);
        if (count < 0) return 1;
        replayed += count;
    }
    std::cout << "replayed " << replayed << " inputs\n";
    return 0;
}
